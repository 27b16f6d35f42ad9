import QtQuick
import QtQuick.Layouts
import Corvane

// The game chooser: a tick for each game; greyed games are of the other orientation.
Screen {
    id: chooser

    title: "Choose games"

    ListView {
        Layout.fillWidth: true
        model: chooser.view.Tiles
        delegate: RowLayout {
            required property var row
            width: parent ? parent.width : 0
            opacity: row.GameSelectedStatus.interactive ? 1 : 0.45
            Picture { Layout.preferredWidth: 64; Layout.preferredHeight: 44; model: row.Picture; radius: Theme.radiusSmall }
            Label { Layout.fillWidth: true; model: row.Title }
            Toggle { model: row.GameSelectedStatus }
        }
    }
    footer: PrimaryButton {
        width: parent ? parent.width : 0
        model: chooser.view.Done
        Accessible.name: "Done"
    }
}
