pragma Singleton
import QtQuick

// The app's video port (QtVideo) for the kit's video surface, and its camera's QR-code reader
// (QtQrScanner) for the camera preview; the panel host sets them.
QtObject {
    property var video: null
    property var camera: null
}
