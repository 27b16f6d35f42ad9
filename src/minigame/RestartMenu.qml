import QtQuick
import Corvane

// The menu over a paused run: the run so far, Restart (not in a game mix) and End.
Dialog {
    id: menu

    title: "Paused"
    message: "Your workout so far is saved."
    icon: "pause-circle-fill"

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.margin
        HudScore { model: menu.view.Score; caption: "Score"; size: Theme.display }
        HudScore { model: menu.view.Time; caption: "Time"; size: Theme.display }
    }
    PrimaryButton {
        width: parent.width
        model: menu.view.End
        Accessible.name: "End"
    }
    SecondaryButton {
        width: parent.width
        model: menu.view.Restart
        Accessible.name: "Restart"
    }
}
