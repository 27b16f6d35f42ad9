import QtQuick

// A picture that follows an Image widget: its source, tint-free alpha, and native size when asked.
// While the picture loads, a quiet placeholder holds its place.
Item {
    id: picture

    property var model: null
    property url source: model ? model.source : ""
    property int fillMode: Image.PreserveAspectCrop
    property real radius: 0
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
}
