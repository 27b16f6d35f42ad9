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

    onVideoChanged: Media.video = video
    onCameraChanged: Media.camera = camera
    Component.onCompleted: {
        Media.video = video
        Media.camera = camera
    }
}
