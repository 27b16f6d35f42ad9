import QtQuick
import QtQuick.Layouts
import Corvane

Dialog {
    messageModel: view.messageText
    icon: "info-circle"
    PrimaryButton { Layout.fillWidth: true; model: view.okButton }
}
