import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "Feedback"
    backModel: view.CloseButton
    TextField { model: view.mainInputField; label: "Your message" }
    footer: ColumnLayout {
        Layout.fillWidth: true
        PrimaryButton { model: view.SendButton }
        SecondaryButton { model: view.DeactiveSendButton }
    }
}
