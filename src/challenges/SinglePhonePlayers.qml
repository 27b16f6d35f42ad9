import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    id: screen
    title: "Players"
    backModel: view.BackButton

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.unit
        TextField { Layout.fillWidth: true; model: view.nameField; label: "Player's name"; accessibleName: "Player's name" }
        PrimaryButton { Layout.alignment: Qt.AlignBottom; model: view.AddButton }
    }
    ListView {
        id: playerList
        model: view.players
        emptyIcon: "people"
        emptyTitle: "No players yet"
        emptyText: "Add everyone who takes a turn, then pass the phone around."
        delegate: PlayerRow { width: screen.columnWidth }
    }

    footer: SecondaryButton { model: view.EndButton; visible: view.EndButton.visible }
}
