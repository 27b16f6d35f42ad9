import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    titleModel: view.Title

    Label { Layout.fillWidth: true; muted: true; model: view.Subtitle }
    TextField { model: view.emailInputField; label: "E-mail" }
    TextField { model: view.passwordInputField; label: "Password" }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        Toggle { model: view.rememberPasswordToggle }
        Label { Layout.fillWidth: true; model: view.rememberPasswordToggle }
        Label { role: "caption"; muted: true; text: "Hide password" }
        Toggle { model: view.passwordVisibleTogle }
    }
    SecondaryButton { Layout.alignment: Qt.AlignRight; model: view.ForgotPasswordButton; outline: true }

    footer: ColumnLayout {
        Layout.fillWidth: true
        visible: view.Buttons.visible
        spacing: Theme.unit * 1.5
        PrimaryButton { Layout.fillWidth: true; model: view.LoginButton }
        SecondaryButton { Layout.fillWidth: true; model: view.FacebookButton }
        SecondaryButton { Layout.fillWidth: true; model: view.AppleButton }
        SecondaryButton { Layout.fillWidth: true; model: view.SignUpButton; outline: true }
    }
}
