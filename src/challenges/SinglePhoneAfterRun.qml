import QtQuick
import QtQuick.Layouts
import Corvane

// The players after a turn, best score first; the same layout stands upright or turned.
Screen {
    id: screen
    title: "Players"
    titleModel: view.Heading
    backModel: view.BackButton.visible ? view.BackButton : null

    ListView {
        id: playerList
        model: view.players
        emptyIcon: "people"
        emptyTitle: "No players"
        emptyText: "Add everyone who takes a turn, then pass the phone around."
        delegate: PlayerRow { width: screen.columnWidth }
    }

    footer: Actions {
        SecondaryButton { Layout.fillWidth: true; model: view.AddButton; visible: view.AddButton.visible }
        SecondaryButton { Layout.fillWidth: true; model: view.EndButton; visible: view.EndButton.visible }
        PrimaryButton { Layout.fillWidth: true; model: view.CloseButton; visible: view.CloseButton.visible }
    }
}
