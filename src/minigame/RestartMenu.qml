import QtQuick
import QtQuick.Layouts
import Corvane

// The menu over a paused run: the run so far, End, and Restart (not in a game mix).
Dialog {
    id: menu

    title: "Paused"
    icon: "pause-circle-fill"

    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: Theme.margin * 2
        HudScore { model: menu.view.Score; caption: "Score"; size: Theme.title }
        HudScore { model: menu.view.Time; caption: "Time"; size: Theme.title }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        SecondaryButton {
            Layout.fillWidth: true
            model: menu.view.Restart
            Accessible.name: "Restart"
        }
        PrimaryButton {
            Layout.fillWidth: true
            model: menu.view.End
            Accessible.name: "End"
        }
    }
}
