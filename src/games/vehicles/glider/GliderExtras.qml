import QtQuick
import Corvane

// Over the glider's HUD: the miles flown, high in the middle, and the layer that dims the sky while
// the twist gauge asks for a recovery.
Hud {
    id: hud

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        opacity: hud.view.DarkBg.visible ? 0.55 : 0
        visible: opacity > 0.01
        Behavior on opacity { NumberAnimation { duration: Theme.fast } }
        Accessible.role: Accessible.Pane
        Accessible.name: "Crash"
    }
    HudScore {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top }
        model: hud.view.DistanceValueText
        caption: "Distance"
        size: Theme.title
    }
}
