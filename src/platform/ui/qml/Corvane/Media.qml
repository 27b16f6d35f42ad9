pragma Singleton
import QtQuick

// The app's video port (QtVideo) for the kit's video surface; the panel host sets it.
QtObject {
    property var video: null
}
