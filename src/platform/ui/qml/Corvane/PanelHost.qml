import QtQuick

// Where the engine's panels are drawn, over the game world, in their order. Videos are drawn by the
// layouts that show them (VideoSurface, BackgroundVideo), which find the video port through Media.
Item {
    id: host

    // The video port (QtVideo), or none.
    property var video: null
    // The camera's QR-code reader (QtQrScanner), or none.
    property var camera: null

    Item {
        id: panels
        objectName: "panels"
        anchors.fill: parent
    }

    // A short note over everything that fades after a few seconds (how to level the desktop's board).
    function showNote(text) {
        noteLabel.text = text
        note.shown = true
        noteTimer.restart()
    }

    Rectangle {
        id: note

        property bool shown: false

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.safeBottom + Theme.margin
        width: Math.min(parent.width - 2 * Theme.margin, noteRow.implicitWidth + 2 * Theme.gap)
        height: noteRow.implicitHeight + Theme.gap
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
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "mouse"; size: 20; color: Theme.accent }
            Label {
                id: noteLabel
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, note.parent.width - 2 * Theme.margin - 2 * Theme.gap - 28)
                role: "label"
                wrapMode: Text.WordWrap
            }
        }
        Timer {
            id: noteTimer
            interval: 6000
            onTriggered: note.shown = false
        }
    }

    onVideoChanged: Media.video = video
    onCameraChanged: Media.camera = camera
    Component.onCompleted: {
        Media.video = video
        Media.camera = camera
    }
}
