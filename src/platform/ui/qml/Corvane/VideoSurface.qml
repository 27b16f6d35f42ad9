import QtQuick
import QtMultimedia

// Where the full-screen player's picture shows: a layout places one, and it takes the player's
// picture for as long as it lives.
VideoOutput {
    id: surface

    fillMode: VideoOutput.PreserveAspectFit
    Accessible.role: Accessible.Animation
    Accessible.name: "Video"

    function attach() {
        if (Media.video)
            Media.video.player.videoOutput = surface
    }
    Component.onCompleted: attach()
    Component.onDestruction: {
        if (Media.video && Media.video.player.videoOutput === surface)
            Media.video.player.videoOutput = null
    }
    Connections {
        target: Media
        function onVideoChanged() { surface.attach() }
    }
}
