import QtQuick
import QtQuick.Layouts
import Corvane

// One video of the library: its thumbnail with a play mark, its title and what it shows. `wide` lays
// it out as a big card; otherwise a row with a small picture.
Card {
    id: card

    required property var row
    property bool wide: false

    model: row.Play
    padding: wide ? 0 : Theme.unit

    GridLayout {
        Layout.fillWidth: true
        columns: card.wide ? 1 : 2
        rowSpacing: 0
        columnSpacing: Theme.gap

        Item {
            Layout.fillWidth: card.wide
            Layout.preferredWidth: card.wide ? 1 : 128
            Layout.preferredHeight: card.wide ? card.width * 9 / 16 : 72
            Picture {
                anchors.fill: parent
                model: card.row.Thumbnail
                radius: card.wide ? Theme.radius : Theme.radiusSmall
            }
            Rectangle {
                anchors.centerIn: parent
                width: card.wide ? 64 : 36
                height: width
                radius: width / 2
                color: Theme.hudChip
                border.color: Theme.hudEdge
                Icon {
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: 2
                    name: "play-fill"
                    color: Theme.accent
                    size: card.wide ? 32 : 20
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: card.wide ? Theme.gap : 0
            spacing: 2
            Label {
                Layout.fillWidth: true
                model: card.row.Title
                role: "label"
                font.weight: Font.Bold
                wrapMode: Text.WordWrap
                maximumLineCount: 2
            }
            Label {
                Layout.fillWidth: true
                model: card.row.Caption
                role: "caption"
                muted: true
                wrapMode: Text.WordWrap
            }
        }
    }
}
