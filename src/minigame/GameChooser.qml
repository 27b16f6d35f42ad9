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
            required property var row
            width: parent ? parent.width : 0
            padding: Theme.unit
            opacity: row.GameSelectedStatus.interactive ? 1 : 0.45
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.gap
                Picture {
                    // 16:9, narrower on a small phone so that the name keeps its words whole.
                    Layout.preferredWidth: Math.round(Math.min(112, chooser.width * 0.25))
                    Layout.preferredHeight: Math.round(Layout.preferredWidth * 9 / 16)
                    model: row.Picture
                    radius: Theme.radiusSmall
                }
                Label {
                    Layout.fillWidth: true
                    model: row.Title
                    role: "label"
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                }
                Toggle { model: row.GameSelectedStatus }
            }
        }
    }
    footer: PrimaryButton {
        Layout.fillWidth: true
        model: chooser.view.Done
        Accessible.name: "Done"
    }
}
