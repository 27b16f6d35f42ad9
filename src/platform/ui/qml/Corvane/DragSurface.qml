import QtQuick

// A surface that reports drags to a DragArea widget, in pixels with y up.
MouseArea {
    id: surface

    property var model: null
    property point last

    visible: model ? model.visible : true
    enabled: model ? model.interactive : false
    preventStealing: true
    Accessible.role: Accessible.Slider
    Accessible.name: model ? model.name : ""

    onPressed: (mouse) => {
        last = Qt.point(mouse.x, height - mouse.y)
        model.begin(last.x, last.y)
    }
    onPositionChanged: (mouse) => {
        const now = Qt.point(mouse.x, height - mouse.y)
        model.move(now.x, now.y, now.x - last.x, now.y - last.y)
        last = now
    }
    onReleased: (mouse) => model.end(mouse.x, height - mouse.y)
    onCanceled: model.end(last.x, last.y)
}
