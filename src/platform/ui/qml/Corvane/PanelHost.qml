import QtQuick

// Where the engine's panels are drawn, over the game world, in their order. Videos are drawn by the
// layouts that show them (VideoSurface, BackgroundVideo), which find the video port through Media.
Item {
    id: host

    // The video port (QtVideo), or none.
    property var video: null
    // The camera's QR-code reader (QtQrScanner), or none.
    property var camera: null

    // A short note that fades after a few seconds (how to level the desktop's board). It lies under the
    // panels, low in the corner, and while it shows the HUDs keep their foot above it (Theme.noteInset),
    // so that neither a game's banner there nor the note is covered; a dialog's scrim dims it with the rest.
    function showNote(text) {
        noteLabel.text = text
        note.shown = true
        noteTimer.restart()
    }

    Rectangle {
        id: note
        objectName: "levelNote"

        property bool shown: false

        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: Theme.safeRight + Theme.gap
        anchors.bottomMargin: Theme.safeBottom + Theme.unit
        width: Math.min(parent.width - 2 * Theme.gap, noteRow.implicitWidth + 2 * Theme.gap)
        height: noteRow.implicitHeight + Theme.unit
        radius: height / 2
        color: Theme.hudChip
        border.width: 1
        border.color: Theme.hudEdge
        opacity: shown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Theme.slow } }
        Accessible.role: Accessible.StaticText
        Accessible.name: noteLabel.text

        Row {
            id: noteRow
            anchors.centerIn: parent
            spacing: Theme.unit
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "mouse"; size: 16; color: Theme.accent }
            Label {
                id: noteLabel
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, note.parent.width - 4 * Theme.gap - 24)
                role: "caption"
                wrapMode: Text.NoWrap
            }
        }
        Timer {
            id: noteTimer
            interval: 4000
            onTriggered: note.shown = false
        }
    }
    Binding {
        target: Theme
        property: "noteInset"
        value: note.height + Theme.unit
        when: note.shown
        restoreMode: Binding.RestoreValue
    }

    Item {
        id: panels
        objectName: "panels"
        anchors.fill: parent
    }

    onVideoChanged: Media.video = video
    onCameraChanged: Media.camera = camera
    Component.onCompleted: {
        Media.video = video
        Media.camera = camera
    }
}
