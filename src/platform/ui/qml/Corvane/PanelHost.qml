import QtQuick
import QtMultimedia

// Where the engine's panels are drawn, over the game world: a background video, then the panels in
// their order, then the full-screen video player above everything.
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

    Rectangle {
        anchors.fill: parent
        color: "black"
        visible: host.video !== null && host.video.playing
        MouseArea { anchors.fill: parent }
        VideoOutput {
            id: playerOutput
            anchors.fill: parent
            fillMode: VideoOutput.PreserveAspectFit
        }
        IconButton {
            anchors { right: parent.right; top: parent.top; margins: Theme.gap; topMargin: Theme.safeTop + Theme.gap }
            iconName: "x-lg"
            label: "Close video"
            onClicked: host.video.close()
        }
    }

    onVideoChanged: attach()
    Component.onCompleted: attach()
    function attach() {
        if (!video)
            return
        video.backgroundPlayer.videoOutput = backgroundOutput
        video.player.videoOutput = playerOutput
    }
}
