import QtQuick
import QtQuick.Layouts
import Corvane

// Sign-in: the two fields, remember-me beside the way back in, and the main action kept above the
// keyboard; other ways in follow under "or".
Screen {
    titleModel: view.Title

    Label { Layout.fillWidth: true; Layout.bottomMargin: Theme.unit; muted: true; model: view.Subtitle }
    TextField { model: view.emailInputField; label: "E-mail" }
    TextField {
        model: view.passwordInputField
        label: "Password"
        // The switch that masks the password, drawn as the eye inside the field.
        trailing: IconButton {
            readonly property bool masked: view.passwordVisibleTogle.checked
            model: view.passwordVisibleTogle
            flat: true
            iconName: masked ? "eye" : "eye-slash"
            iconColor: Theme.textMuted
            label: masked ? "Show password" : "Hide password"
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.unit
        Toggle { model: view.rememberPasswordToggle }
        Label {
            Layout.fillWidth: true
            model: view.rememberPasswordToggle
            role: "label"
            wrapMode: Text.NoWrap
            lineHeight: 1
            // On a narrow phone the words shrink a little rather than lose their end.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.caption
            Accessible.ignored: true
            TapHandler { onTapped: view.rememberPasswordToggle.click() }
        }
        SecondaryButton {
            Layout.fillWidth: false
            Layout.rightMargin: -Theme.unit
            model: view.ForgotPasswordButton
            fill: "transparent"
            ink: Theme.accent
            // A link: as wide as its words and its own small padding, so that "Remember me" keeps its
            // room on a narrow phone.
            implicitWidth: contentItem.implicitWidth + 2 * Theme.unit
            leftPadding: Theme.unit
            rightPadding: Theme.unit
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: Theme.unit
        visible: view.Buttons.visible && (view.FacebookButton.visible || view.AppleButton.visible)
        spacing: Theme.unit * 1.5
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.divider }
            Label { role: "caption"; muted: true; text: "or" }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.divider }
        }
        SecondaryButton { model: view.FacebookButton }
        SecondaryButton { model: view.AppleButton }
    }

    footer: Actions {
        visible: view.Buttons.visible
        PrimaryButton { Layout.fillWidth: true; Layout.preferredWidth: 1; model: view.LoginButton }
        SecondaryButton { Layout.fillWidth: true; Layout.preferredWidth: 1; model: view.SignUpButton; outline: true }
    }
}
