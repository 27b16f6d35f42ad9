import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "Join a challenge"
    backModel: view.CloseButton

    Card {
        Layout.fillWidth: true
        padding: Theme.margin
        Icon { Layout.alignment: Qt.AlignHCenter; name: "person-plus-fill"; color: Theme.accent; size: 48 }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            muted: true
            text: "Type the group code you were sent."
        }
        TextField { model: view.GroupCodeInputField; label: "Group code"; accessibleName: "Group code"; fill: Theme.cardRaised }
    }

    footer: PrimaryButton { model: view.JoinButton }
}
