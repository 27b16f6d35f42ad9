import QtQuick
import Corvane

// Where the full-screen player's picture shows, wherever a layout places one (several may show it at
// once). The picture keeps its shape, with bars beside it.
VideoFrames {
    source: Media.video ? Media.video.playerFrames : null
    fillMode: Image.PreserveAspectFit
    Accessible.role: Accessible.Animation
    Accessible.name: "Video"
}
