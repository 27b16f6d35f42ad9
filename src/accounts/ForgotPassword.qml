import QtQuick
import QtQuick.Layouts
import Corvane

Dialog {
    title: "Forgot password"
    TextField { model: view.emailInputField; label: "E-mail" }
    Label { Layout.fillWidth: true; muted: true; text: "We mail you a temporary password to sign in with." }
    PrimaryButton { model: view.SendButton }
    SecondaryButton { model: view.CancelButton }
}
