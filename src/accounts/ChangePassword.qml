import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "Change password"
    backModel: view.CancelButton

    TextField { model: view.passwordInputField; label: "New password"; hint: "At least 8 characters" }
    TextField { model: view.confirmPasswordInputField; label: "Confirm password" }
    SwitchRow { model: view.passwordVisibleTogle }

    footer: ColumnLayout {
        Layout.fillWidth: true
        PrimaryButton { model: view.ChangeButton }
        PrimaryButton { model: view.ChangeBigButton }
    }
}
