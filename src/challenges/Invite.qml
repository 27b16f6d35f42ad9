import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "Invite"
    backModel: view.CloseButton

    Card {
        Layout.fillWidth: true
        padding: Theme.margin
        Icon { Layout.alignment: Qt.AlignHCenter; name: "people-fill"; color: Theme.accent; size: 48 }
        Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; role: "caption"; muted: true; text: "Group code" }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            role: "display"
            tabular: true
            model: view.challengeCodeText
            Accessible.name: "Group code " + view.challengeCodeText.text
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            muted: true
            text: "Friends join with this code, or with the link in your message."
        }
        SecondaryButton { Layout.fillWidth: true; model: view.CopyButton }
    }

    ListRow { model: view.TextButton; title: "Text message"; detail: "Opens your messages with the invitation"; icon: "chat-dots-fill" }
    ListRow { model: view.EmailButton; title: "E-mail"; detail: "Opens your mail with the invitation"; icon: "envelope-fill" }

    footer: PrimaryButton { model: view.CloseButton }
}
