import QtQuick
import QtQuick.Layouts
import Corvane

// Over a match's HUD: both sides' photos and names in the bottom corners, clear of the table's middle,
// and the goal banner that flashes for a second at every goal.
Hud {
    id: hud

    RowLayout {
        anchors { left: parent.left; bottom: parent.bottom }
        spacing: Theme.unit
        Avatar { source: hud.view.LocalPlayerProfile.source; size: 44; ring: true; initials: hud.view.LocalPlayerName.text }
        Label { role: "label"; maximumLineCount: 1; model: hud.view.LocalPlayerName }
    }
    RowLayout {
        anchors { right: parent.right; bottom: parent.bottom }
        spacing: Theme.unit
        Label { role: "label"; maximumLineCount: 1; model: hud.view.RemotePlayerName; color: Theme.danger }
        Avatar { source: hud.view.RemotePlayerProfilePhoto.source; size: 44; ring: true; initials: hud.view.RemotePlayerName.text }
    }
    HudPrompt {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: Theme.margin * 7 }
        text: "GOAL!"
        accent: true
        visible: hud.view.GoalImage.visible
        scale: visible ? 1.25 : 0.6
        Behavior on scale { NumberAnimation { duration: Theme.fast; easing.type: Easing.OutBack } }
    }
}
