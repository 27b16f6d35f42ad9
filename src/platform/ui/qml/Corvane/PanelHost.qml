import QtQuick

// Where the engine's panels are drawn, over the game world, in their order. Videos are drawn by the
// layouts that show them (VideoSurface, BackgroundVideo), which find the video port through Media.
Item {
    id: host

    // The video port (QtVideo), or none.
    property var video: null

    Item {
        id: panels
        objectName: "panels"
        anchors.fill: parent
    }

    onVideoChanged: Media.video = video
    Component.onCompleted: Media.video = video
}
