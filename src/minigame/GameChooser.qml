import QtQuick
import QtQuick.Layouts
import Corvane

// The game chooser: a card with a tick for each game; greyed games are of the other orientation.
Screen {
    id: chooser

    title: "Choose games"
    // A tablet lays the tiles out in columns rather than stretching each across the screen.
    contentMaxWidth: Theme.contentWideWidth

    ListView {
        id: tiles
        readonly property real tileWidth: Math.floor((chooser.columnWidth - (columns - 1) * spacing) / columns)
        Layout.fillWidth: true
        columns: Math.max(1, Math.floor((chooser.columnWidth + spacing) / 360))
        model: chooser.view.Tiles
        delegate: Card {
            id: tile
            required property var row
            // From the screen's column, not the list's parent, which has no width yet when the tiles come.
            width: tiles.tileWidth
            padding: Theme.unit
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.gap
                opacity: tile.row.GameSelectedStatus.interactive ? 1 : 0.45
                Picture {
                    // 16:9, narrower on a small phone so that the name keeps its words whole.
                    Layout.preferredWidth: Math.round(Math.min(112, tiles.tileWidth * 0.3))
                    Layout.preferredHeight: Math.round(Layout.preferredWidth * 9 / 16)
                    model: tile.row.Picture
                    radius: Theme.radiusSmall
                }
                Label {
                    Layout.fillWidth: true
                    // The label keeps the height of two lines that it took at a narrower width: its
                    // words stand in the middle of that height, level with the picture and the switch.
                    Layout.fillHeight: true
                    verticalAlignment: Text.AlignVCenter
                    model: tile.row.Title
                    role: "label"
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                }
                Toggle { model: tile.row.GameSelectedStatus }
            }
        }
    }
    footer: PrimaryButton {
        Layout.fillWidth: true
        model: chooser.view.Done
        Accessible.name: "Done"
    }
}
