import QtQuick
import Corvane

// What the camera sees while a QR code is scanned, filling its place; nothing while the camera is off.
VideoFrames {
    source: Media.camera ? Media.camera.previewFrames : null
    fillMode: Image.PreserveAspectCrop
    Accessible.role: Accessible.Animation
    Accessible.name: "Camera"
}
