import QtQuick
import QtQuick.Layouts
import Corvane

Dialog {
    title: "Forgot password"
    message: "Enter the address you signed up with. We mail you a temporary password to sign in with."
    icon: "key"
    TextField { model: view.emailInputField; label: "E-mail"; fill: Theme.cardRaised }
    // Side by side on a turned phone, so that both stay in the card.
    Actions {
        PrimaryButton { Layout.fillWidth: true; Layout.preferredWidth: 1; model: view.SendButton }
        SecondaryButton { Layout.fillWidth: true; Layout.preferredWidth: 1; model: view.CancelButton }
    }
}
