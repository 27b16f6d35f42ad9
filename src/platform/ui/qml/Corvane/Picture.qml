import QtQuick

// A picture that follows an Image widget: its source, tint-free alpha, and native size when asked.
// While the picture loads, a quiet placeholder holds its place. With a `backdrop` (the colour of the
// surface it lies on) and a `radius`, the corners of the picture itself are rounded too.
Item {
    id: picture

    property var model: null
    property url source: model ? model.source : ""
    property int fillMode: Image.PreserveAspectCrop
    property real radius: 0
    property color backdrop: "transparent"
    readonly property bool ready: image.status === Image.Ready

    implicitWidth: model && model.nativeSize ? image.implicitWidth : 64
    implicitHeight: model && model.nativeSize ? image.implicitHeight : 64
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
    Image {
        id: image
        anchors.fill: parent
        source: picture.source
        fillMode: picture.fillMode
        asynchronous: true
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
