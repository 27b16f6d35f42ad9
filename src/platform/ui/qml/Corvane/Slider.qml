import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T

// A slider that follows a Slider widget; moving the handle reports the value, which the widget clamps.
T.Slider {
    id: control

    property var model: null
    property string label: ""

    Layout.fillWidth: true
    implicitHeight: Theme.touch
    implicitWidth: 200
    from: model ? model.from : 0
    to: model ? model.to : 1
    value: model ? model.value : 0
    visible: model ? model.visible : true
    enabled: model ? model.interactive : true
    opacity: enabled ? 1 : 0.45
    Accessible.role: Accessible.Slider
    Accessible.name: label
    onMoved: if (model) model.move(value)

    background: Rectangle {
        x: control.leftPadding
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: control.availableWidth
        height: 6
        radius: 3
        color: Theme.divider
        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: 3
            color: Theme.accent
        }
    }
    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: 28
        height: 28
        radius: 14
        color: Theme.text
        scale: control.pressed ? 1.15 : 1
        Behavior on scale { NumberAnimation { duration: Theme.fast } }
    }
}
