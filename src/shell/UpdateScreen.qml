import QtQuick
import QtQuick.Layouts
import Corvane

Dialog {
    titleModel: view.Title
    messageModel: view.Body
    icon: "arrow-up-circle"
    Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; role: "caption"; muted: true; model: view.NewVersionText; visible: text.length > 0 }
    PrimaryButton { Layout.fillWidth: true; model: view.UpdateButton }
    SecondaryButton { Layout.fillWidth: true; model: view.SkipButton }
}
