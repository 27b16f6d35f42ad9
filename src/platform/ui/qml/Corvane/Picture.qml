import QtQuick

// A picture that follows an Image widget: its source, tint-free alpha, and native size when asked.
// While the picture loads, a quiet placeholder holds its place. With a `backdrop` (the colour of the
// surface it lies on) and a `radius`, the corners of the picture itself are rounded too.
// It is decoded once it shows, at the size it shows (SizedImage).
Item {
    id: picture

    property var model: null
    property url source: model ? model.source : ""
    property int fillMode: Image.PreserveAspectCrop
    property real radius: 0
    property color backdrop: "transparent"
    readonly property bool ready: image.status === Image.Ready
    readonly property bool nativeSize: model ? model.nativeSize : false

    implicitWidth: nativeSize ? image.implicitWidth : 64
    implicitHeight: nativeSize ? image.implicitHeight : 64
    visible: model ? model.visible : true
    opacity: model ? model.alpha : 1
    Accessible.role: Accessible.Graphic
    Accessible.name: model ? model.name : ""

    Rectangle {
        anchors.fill: parent
        radius: picture.radius
        color: Theme.cardRaised
        visible: !picture.ready
    }
    SizedImage {
        id: image
        anchors.fill: parent
        address: picture.source
        nativeSize: picture.nativeSize
        fillMode: picture.fillMode
        smooth: true
        opacity: picture.ready ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.normal } }
    }
    // Paints the backdrop over the picture's square corners: the inside edge of a frame as wide as
    // the radius, which lies on the picture's edge with the picture's radius, cut to the picture.
    Item {
        anchors.fill: parent
        clip: true
        visible: picture.ready && picture.radius > 0 && picture.backdrop.a > 0
        Rectangle {
            anchors.fill: parent
            anchors.margins: -border.width
            radius: picture.radius + border.width
            color: "transparent"
            border.width: picture.radius
            border.color: picture.backdrop
        }
    }
}
