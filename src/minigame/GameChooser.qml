import QtQuick
import QtQuick.Layouts
import Corvane

// The game chooser: a card with a tick for each game; greyed games are of the other orientation.
Screen {
    id: chooser

    title: "Choose games"

    ListView {
        Layout.fillWidth: true
        model: chooser.view.Tiles
        delegate: Card {
            id: tile
            required property var row
            // The screen's column, not the list's parent, which has no width yet when the tiles come.
            width: chooser.columnWidth
            padding: Theme.unit
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.gap
                opacity: tile.row.GameSelectedStatus.interactive ? 1 : 0.45
                Picture {
                    // 16:9, narrower on a small phone so that the name keeps its words whole.
                    Layout.preferredWidth: Math.round(Math.min(112, chooser.width * 0.25))
                    Layout.preferredHeight: Math.round(Layout.preferredWidth * 9 / 16)
                    model: tile.row.Picture
                    radius: Theme.radiusSmall
                }
                Label {
                    Layout.fillWidth: true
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
