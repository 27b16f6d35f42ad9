import QtQuick

// A switch. With a Toggle widget as `model` it shows and flips the widget; alone it only shows `checked`.
Item {
    id: toggle

    property var model: null
    property bool checked: model ? model.checked : false

    implicitWidth: 52
    implicitHeight: 32
    visible: model ? model.visible : true
    Accessible.role: Accessible.CheckBox
    Accessible.name: model ? model.text : ""
    Accessible.checkable: true
    Accessible.checked: checked

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: toggle.checked ? Theme.accent : Theme.divider
        Behavior on color { ColorAnimation { duration: Theme.normal } }
        Rectangle {
            width: parent.height - 6
            height: width
            radius: width / 2
            y: 3
            x: toggle.checked ? parent.width - width - 3 : 3
            color: toggle.checked ? Theme.accentInk : Theme.text
            Behavior on x { NumberAnimation { duration: Theme.normal; easing.type: Easing.OutCubic } }
        }
    }
    // Bigger than the switch: the touch target is 48 px.
    MouseArea {
        anchors.centerIn: parent
        width: Math.max(parent.width, Theme.touch)
        height: Math.max(parent.height, Theme.touch)
        enabled: toggle.model !== null
        onClicked: toggle.model.click()
    }
}
