import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "Create your account"
    backModel: view.BackButton

    // Four boxes, each digit large and in the middle of its box.
    component Digit: TextField {
        Layout.preferredWidth: 1
        field.horizontalAlignment: TextInput.AlignHCenter
        field.leftPadding: 0
        field.rightPadding: 0
        field.font.family: Theme.figures
        field.font.pixelSize: Theme.title
        field.font.weight: Font.Bold
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        visible: view.EmailEntry.visible

        Label { Layout.fillWidth: true; role: "heading"; text: "What is your e-mail?" }
        Label { Layout.fillWidth: true; muted: true; text: "We mail you a four-digit code to prove the address is yours." }
        TextField { model: view.emailInputField; label: "E-mail" }
        PrimaryButton { model: view.SendCodeButton }
        Label { Layout.fillWidth: true; muted: true; horizontalAlignment: Text.AlignHCenter; text: "or" }
        SecondaryButton { model: view.FacebookButton }
        SecondaryButton { model: view.Applebutton }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        visible: view.OTPEntry.visible

        Label { Layout.fillWidth: true; role: "heading"; text: "Enter the code" }
        Label { Layout.fillWidth: true; muted: true; text: "Check your inbox for a four-digit code." }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            Digit { model: view.OTPText0; accessibleName: "Code digit 1" }
            Digit { model: view.OTPText1; accessibleName: "Code digit 2" }
            Digit { model: view.OTPText2; accessibleName: "Code digit 3" }
            Digit { model: view.OTPText3; accessibleName: "Code digit 4" }
        }
        RowLayout {
            Layout.fillWidth: true
            // The two share the row equally, whatever their captions.
            SecondaryButton { Layout.preferredWidth: 1; Layout.minimumWidth: 0; model: view.PasteButton }
            SecondaryButton { Layout.preferredWidth: 1; Layout.minimumWidth: 0; model: view.Resendbtn }
        }
        Label { Layout.fillWidth: true; muted: true; tabular: true; model: view.countdowntxt }
    }

    // The code's main action stays in sight: under the form upright, beside it on a turned phone.
    footer: PrimaryButton { model: view.VerifyButton; visible: view.OTPEntry.visible }
}
