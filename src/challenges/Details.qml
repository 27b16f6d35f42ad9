import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "Challenge"
    backModel: view.BackButton

    Card {
        Layout.fillWidth: true
        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; role: "title"; wrapMode: Text.Wrap; model: view.nameText }
            Badge { text: view.kindText.text }
        }
        Label { Layout.fillWidth: true; role: "caption"; muted: true; tabular: true; model: view.datesText }
        Label { Layout.fillWidth: true; role: "label"; model: view.detailsText }
    }

    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Games" }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.unit
        Repeater {
            model: view.games.rows
            delegate: Rectangle {
                required property var row
                width: 104
                height: 88
                radius: Theme.radiusSmall
                color: Theme.card
                clip: true
                Picture {
                    anchors { left: parent.left; right: parent.right; top: parent.top }
                    height: 58
                    model: row.GameIcon
                }
                Label {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 4 }
                    role: "caption"
                    horizontalAlignment: Text.AlignHCenter
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    model: row.Name
                }
            }
        }
    }

    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Members" }
    MemberList { model: view.members }

    footer: PrimaryButton { model: view.JoinButton; visible: view.JoinButton.visible }
}
