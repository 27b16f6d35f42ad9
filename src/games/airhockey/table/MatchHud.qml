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
        // Whole pixels: the layout rounds a width down, which would cut a name that fits by a fraction.
        readonly property real wholeWidth: Math.ceil(implicitWidth)
        Layout.fillWidth: true
        Layout.preferredWidth: wholeWidth
        Layout.maximumWidth: wholeWidth
        role: "label"
        wrapMode: Text.NoWrap
        maximumLineCount: 1
    }
    component CornerPhoto: Avatar {
        Layout.minimumWidth: size
        size: 44
        ring: true
    }
    // A side's photo and name on the dark pill of the HUD's chips (the clock's), so that the name reads
    // over any table: the photo at the pill's outer end, the name towards the middle. `mirrored` is the
    // right-hand corner, which lays its photo and name out from the right.
    component Corner: Rectangle {
        id: corner
        property bool mirrored: false
        default property alias items: row.data
        readonly property real inset: Theme.unit / 2
        // Past the name, room for the pill's round end.
        readonly property real nameEnd: Theme.unit

        width: Math.min(Math.ceil(row.implicitWidth) + inset + nameEnd, hud.cornerWidth)
        height: row.implicitHeight + 2 * inset
        radius: height / 2
        color: Theme.hudChip
        RowLayout {
            id: row
            anchors {
                fill: parent
                leftMargin: corner.mirrored ? corner.nameEnd : corner.inset
                rightMargin: corner.mirrored ? corner.inset : corner.nameEnd
                topMargin: corner.inset
                bottomMargin: corner.inset
            }
            layoutDirection: corner.mirrored ? Qt.RightToLeft : Qt.LeftToRight
            spacing: Theme.unit
        }
    }

    Corner {
        anchors { left: parent.left; bottom: parent.bottom }
        CornerPhoto { source: hud.view.LocalPlayerProfile.source; initials: hud.view.LocalPlayerName.text }
        CornerName { model: hud.view.LocalPlayerName }
    }
    Corner {
        anchors { right: parent.right; bottom: parent.bottom }
        mirrored: true
        CornerPhoto { source: hud.view.RemotePlayerProfilePhoto.source; initials: hud.view.RemotePlayerName.text }
        CornerName { model: hud.view.RemotePlayerName; color: Theme.danger }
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
