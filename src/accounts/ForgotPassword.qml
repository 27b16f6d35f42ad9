import QtQuick
import Corvane

Dialog {
    title: "Forgot password"
    message: "Enter the address you signed up with. We mail you a temporary password to sign in with."
    icon: "key"
    TextField { model: view.emailInputField; label: "E-mail"; fill: Theme.cardRaised }
    PrimaryButton { model: view.SendButton }
    SecondaryButton { model: view.CancelButton }
}
