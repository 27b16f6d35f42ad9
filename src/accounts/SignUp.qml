import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "Your details"
    backModel: view.BackButton

    TextField { model: view.emailInputField; label: "E-mail (verified)" }
    TextField { model: view.firstNameInputField; label: "First name" }
    TextField { model: view.lastNameInputField; label: "Last name" }
    TextField { model: view.passwordInputField; label: "Password"; hint: "At least 8 characters" }
    TextField { model: view.confirmPasswordInputField; label: "Confirm password" }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        TextField { model: view.mobileCodeInputField; label: "Code"; Layout.preferredWidth: 1 }
        TextField { model: view.mobileNumberInputField; label: "Mobile number"; Layout.preferredWidth: 3 }
    }
    Dropdown { model: view.dropdown; label: "Time zone" }
    SecondaryButton { model: view.TermsButton }
    SecondaryButton { model: view.FacebookButton }

    footer: ColumnLayout {
        Layout.fillWidth: true
        PrimaryButton { model: view.CreateAccountButton }
        SecondaryButton { model: view.SignInButton }
    }
}
