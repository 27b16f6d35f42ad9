import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T

// A continuous slider that follows a Slider widget: every movement of the handle reports the value,
// which the widget clamps; nothing snaps. The widget may give two track pictures, the whole track and
// the part up to the handle; `markers` evenly spaced ticks lie along it (5 marks the quarters).
T.Slider {
    id: control

    property var model: null
    property string label: ""
    property int markers: 0

    readonly property bool pictured: model !== null && model.track.toString().length > 0

    Layout.fillWidth: true
    implicitHeight: Theme.touch
    implicitWidth: 200
    from: model ? model.from : 0
    to: model ? model.to : 1
    value: model ? model.value : 0
    stepSize: 0
    snapMode: T.Slider.NoSnap
    live: true
    visible: model ? model.visible : true
    enabled: model ? model.interactive : true
    opacity: enabled ? 1 : 0.45
    Accessible.role: Accessible.Slider
    Accessible.name: label || (model ? model.name : "")
    onMoved: if (model) model.move(value)

    background: Item {
        x: control.leftPadding
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: control.availableWidth
        height: control.pictured ? control.availableHeight * 0.5 : 6

        Rectangle {
            anchors.fill: parent
            visible: !control.pictured
            radius: 3
            color: Theme.divider
            Rectangle {
                width: control.visualPosition * parent.width
                height: parent.height
                radius: 3
                color: Theme.accent
            }
        }
        Image {
            anchors.fill: parent
            visible: control.pictured
            source: control.pictured ? control.model.track : ""
            fillMode: Image.Stretch
        }
        // The filled part shows the start of its picture, cut at the handle.
        Item {
            width: control.visualPosition * parent.width
            height: parent.height
            clip: true
            visible: control.pictured && control.model.fill.toString().length > 0
            Image {
                width: control.background.width
                height: parent.height
                source: parent.visible ? control.model.fill : ""
                fillMode: Image.Stretch
            }
        }
        Repeater {
            model: control.markers
            delegate: Rectangle {
                required property int index
                width: 2
                height: Math.max(parent.height + 8, 14)
                radius: 1
                x: (control.markers > 1 ? index / (control.markers - 1) : 0.5) * (parent.width - width)
                anchors.verticalCenter: parent.verticalCenter
                color: index / Math.max(1, control.markers - 1) <= control.visualPosition ? Theme.accentInk : Theme.textFaint
                opacity: 0.8
            }
        }
    }
    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: 28
        height: 28
        radius: 14
        color: Theme.text
        border.width: control.pressed ? 3 : 0
        border.color: Theme.accent
        scale: control.pressed ? 1.15 : 1
        Behavior on scale { NumberAnimation { duration: Theme.fast } }
    }
}
