import QtQuick
import Corvane

Dialog {
    titleModel: view.Title
    messageModel: view.Message
    icon: "wifi-off"

    PrimaryButton {
        model: view.Retry
    }
    SecondaryButton {
        model: view.Cancel
    }
}
