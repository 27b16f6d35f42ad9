import QtQuick
import QtQuick.Layouts

// A bootstrap icon by name, in one colour of the theme.
Image {
    property string name: ""
    property color color: Theme.text
    property int size: 24

    width: size
    height: size
    // In a layout it keeps its size, not the picture's (twice as large, for sharpness).
    Layout.preferredWidth: size
    Layout.preferredHeight: size
    sourceSize.width: size * 2
    sourceSize.height: size * 2
    source: name ? Theme.icon(name, color) : ""
    fillMode: Image.PreserveAspectFit
    smooth: true
    Accessible.ignored: true
}
