import QtQuick
import Corvane

// Where the full-screen player's picture shows: a layout places one, and it takes the player's
// picture for as long as it lives. The picture keeps its shape, with bars beside it.
VideoFrames {
    player: Media.video ? Media.video.player : null
    fillMode: Image.PreserveAspectFit
    Accessible.role: Accessible.Animation
    Accessible.name: "Video"
}
