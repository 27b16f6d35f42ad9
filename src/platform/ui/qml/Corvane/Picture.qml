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
    // Paints the backdrop over the picture's square corners.
    Canvas {
        id: corners
        anchors.fill: parent
        visible: picture.ready && picture.radius > 0 && picture.backdrop.a > 0
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onVisibleChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.fillStyle = picture.backdrop
            ctx.beginPath()
            ctx.rect(0, 0, width, height)
            ctx.roundedRect(0, 0, width, height, picture.radius, picture.radius)
            ctx.fillRule = Qt.OddEvenFill
            ctx.fill()
        }
        Connections {
            target: picture
            function onBackdropChanged() { corners.requestPaint() }
            function onRadiusChanged() { corners.requestPaint() }
        }
    }
}
