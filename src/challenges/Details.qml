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
    // Tiles share the row out evenly, three or more to a row, and a game's name takes two lines
    // before it is cut short.
    Flow {
        id: games
        readonly property int columns: Math.max(3, Math.floor((width + spacing) / (tileWidth + spacing)))
        readonly property int tileWidth: 104
        Layout.fillWidth: true
        spacing: Theme.unit
        Repeater {
            model: view.games.rows
            delegate: Rectangle {
                required property var row
                width: Math.floor((games.width - (games.columns - 1) * games.spacing) / games.columns)
                // Room for two lines of name on every tile, so that a row's tiles line up.
                height: 58 + 2 * Math.ceil(name.font.pixelSize * 1.3) + Theme.unit
                radius: Theme.radiusSmall
                color: Theme.card
                clip: true
                Picture {
                    id: picture
                    anchors { left: parent.left; right: parent.right; top: parent.top }
                    height: 58
                    model: row.GameIcon
                }
                Label {
                    id: name
                    anchors { left: parent.left; right: parent.right; top: picture.bottom; bottom: parent.bottom; margins: 4 }
                    role: "caption"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    lineHeight: 1
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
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
