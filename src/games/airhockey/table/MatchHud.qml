import QtQuick
import QtQuick.Layouts
import Corvane

// Over a match's HUD: both sides' photos and names in the bottom corners, clear of the table's middle,
// and the goal banner that flashes for a second at every goal.
Hud {
    id: hud

    // Each corner takes at most half of the foot, less a gap between the two, so that long names elide
    // before they meet; within it the photo keeps its size and the name gives way.
    readonly property real cornerWidth: (width - Theme.gap) / 2

    component CornerName: Label {
        Layout.fillWidth: true
        Layout.maximumWidth: implicitWidth
        role: "label"
        wrapMode: Text.NoWrap
        maximumLineCount: 1
    }
    component CornerPhoto: Avatar {
        Layout.minimumWidth: size
        size: 44
        ring: true
    }

    RowLayout {
        anchors { left: parent.left; bottom: parent.bottom }
        width: Math.min(implicitWidth, hud.cornerWidth)
        spacing: Theme.unit
        CornerPhoto { source: hud.view.LocalPlayerProfile.source; initials: hud.view.LocalPlayerName.text }
        CornerName { model: hud.view.LocalPlayerName }
    }
    RowLayout {
        anchors { right: parent.right; bottom: parent.bottom }
        width: Math.min(implicitWidth, hud.cornerWidth)
        spacing: Theme.unit
        CornerName { model: hud.view.RemotePlayerName; color: Theme.danger }
        CornerPhoto { source: hud.view.RemotePlayerProfilePhoto.source; initials: hud.view.RemotePlayerName.text }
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
