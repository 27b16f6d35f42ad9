import QtQuick
import Corvane

// The looping background video (the intro's), where a layout places it: it fills its place, cutting
// what overhangs, and shows nothing until the video's first picture.
VideoFrames {
    source: Media.video ? Media.video.backgroundFrames : null
    fillMode: Image.PreserveAspectCrop
    visible: Media.video !== null && Media.video.backgroundShown
    Accessible.role: Accessible.Animation
    Accessible.name: "Intro video"
}
