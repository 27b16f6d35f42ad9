import QtQuick
import QtQuick.Layouts
import Corvane

// Over the slicing HUD: the fruits still to cut and the level at the bottom, and the 3-2-1 before a level.
Hud {
    id: hud

    Rectangle {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        width: row.implicitWidth + 2 * Theme.gap
        height: row.implicitHeight + Theme.unit
        radius: Theme.radius
        color: Theme.hudChip
        border.width: 2
        border.color: Theme.hudEdge
        Accessible.role: Accessible.StaticText
        Accessible.name: hud.view.Level.text + ", " + hud.view.RemainingCount.text + " to slice"
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: Theme.gap
            Label { model: hud.view.Level; role: "label"; muted: true }
            Icon { name: "apple"; color: Theme.accent; size: 22 }
            Label { model: hud.view.RemainingCount; role: "heading"; tabular: true; color: Theme.accent }
        }
    }

    Rectangle {
        anchors.centerIn: parent
        visible: hud.view.CountDown.visible
        width: 132
        height: 132
        radius: width / 2
        color: Theme.hudChip
        border.width: 4
        border.color: Theme.accent
        Accessible.role: Accessible.StaticText
        Accessible.name: "Starting in " + hud.view.CountDownTime.text
        Label {
            id: count
            anchors.centerIn: parent
            model: hud.view.CountDownTime
            role: "display"
            tabular: true
            color: Theme.accent
        }
    }
}
