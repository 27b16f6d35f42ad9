import QtQuick
import QtQuick.Layouts
import Corvane

// The profile: the name, the address (or the provider's, which cannot change here), phone and zone.
Screen {
    title: "Edit profile"
    backModel: view.BackButton

    FieldPair {
        TextField { model: view.firstNameInputField; label: "First name"; Layout.preferredWidth: 1 }
        TextField { model: view.lastNameInputField; label: "Last name"; Layout.preferredWidth: 1 }
    }
    TextField { model: view.emailInputField; label: "E-mail" }
    ColumnLayout {
        Layout.fillWidth: true
        visible: view.emailFb.visible
        Label { role: "caption"; muted: true; text: "E-mail (from your sign-in provider)" }
        Label { Layout.fillWidth: true; model: view.emailFb }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        TextField { model: view.mobileCodeInputField; label: "Code"; Layout.preferredWidth: 1 }
        TextField { model: view.mobileNumberInputField; label: "Mobile number"; Layout.preferredWidth: 3 }
    }
    Dropdown { model: view.timeZoneDropdown; label: "Time zone" }

    footer: PrimaryButton { model: view.NextButton }
}
