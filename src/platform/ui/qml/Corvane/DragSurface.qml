import QtQuick

// A surface that reports drags to a DragArea widget, in pixels with y up, or in other units
// (a crop frame reports them in its own widths).
MouseArea {
    id: surface

    property var model: null
    property point last
    // Pixels of one unit of the reported positions.
    property real unit: 1

    visible: model ? model.visible : true
    enabled: model ? model.interactive : false
    preventStealing: true
    Accessible.role: Accessible.Slider
    Accessible.name: model ? model.name : ""

    onPressed: (mouse) => {
        last = Qt.point(mouse.x / unit, (height - mouse.y) / unit)
        model.begin(last.x, last.y)
    }
    onPositionChanged: (mouse) => {
        const now = Qt.point(mouse.x / unit, (height - mouse.y) / unit)
        model.move(now.x, now.y, now.x - last.x, now.y - last.y)
        last = now
    }
    onReleased: (mouse) => model.end(mouse.x / unit, (height - mouse.y) / unit)
    onCanceled: model.end(last.x, last.y)
    // A mouse wheel or trackpad turns the content on a desktop.
    onWheel: (wheel) => {
        if (model) model.wheel(wheel.angleDelta.y)
        wheel.accepted = true
    }
    onWidthChanged: if (model) model.resize(width / unit, height / unit)
    onHeightChanged: if (model) model.resize(width / unit, height / unit)
    onModelChanged: if (model) model.resize(width / unit, height / unit)
}
