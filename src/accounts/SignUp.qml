import QtQuick
import QtQuick.Layouts
import Corvane

// The sign-up form: the verified address, the name on one line, the password twice, the phone and the
// zone; the main action stays above the keyboard with the way back to sign-in quiet under it.
Screen {
    title: "Your details"
    backModel: view.BackButton

    TextField { model: view.emailInputField; label: "E-mail (verified)" }
    FieldPair {
        TextField { model: view.firstNameInputField; label: "First name"; Layout.preferredWidth: 1 }
        TextField { model: view.lastNameInputField; label: "Last name"; Layout.preferredWidth: 1 }
    }
    TextField { model: view.passwordInputField; label: "Password"; hint: "At least 8 characters" }
    TextField { model: view.confirmPasswordInputField; label: "Confirm password" }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        TextField { model: view.mobileCodeInputField; label: "Code"; Layout.preferredWidth: 1 }
        TextField { model: view.mobileNumberInputField; label: "Mobile number"; Layout.preferredWidth: 3 }
    }
    Dropdown { model: view.dropdown; label: "Time zone" }
    SecondaryButton { Layout.topMargin: Theme.unit; model: view.TermsButton; outline: true }
    SecondaryButton { model: view.FacebookButton }

    footer: Actions {
        rowSpacing: Theme.unit / 2
        PrimaryButton { Layout.preferredWidth: 1; model: view.CreateAccountButton }
        SecondaryButton {
            Layout.preferredWidth: 1
            model: view.SignInButton
            fill: "transparent"
            implicitHeight: Theme.touch
        }
    }
}
