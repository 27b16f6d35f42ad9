import QtQuick
import QtMultimedia

// Where the engine's panels are drawn, over the game world: a background video, then the panels in
// their order. The full-screen player's picture is drawn by the layout that shows it (VideoSurface).
Item {
    id: host

    // The video port (QtVideo), or none.
    property var video: null

    VideoOutput {
        id: backgroundOutput
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectCrop
        visible: host.video !== null && host.video.backgroundShown
    }

    Item {
        id: panels
        objectName: "panels"
        anchors.fill: parent
    }

    onVideoChanged: attach()
    Component.onCompleted: attach()
    function attach() {
        Media.video = video
        if (video)
            video.backgroundPlayer.videoOutput = backgroundOutput
    }
}
