import QtQuick
import QtQuick.Layouts

// A drop-down that follows a Dropdown widget: its caption shows; a press opens its options below.
ColumnLayout {
    id: root

    property var model: null
    property string label: ""
    property bool open: false

    Layout.fillWidth: true
    spacing: Theme.unit
    visible: model ? model.visible : true

    Label { visible: root.label.length > 0; text: root.label; role: "caption"; muted: true; font.weight: Font.DemiBold }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: Theme.controlHeight
        radius: Theme.radiusSmall
        color: head.pressed ? Theme.cardPressed : Theme.card
        border.width: root.open ? 2 : 0
        border.color: Theme.accent
        Accessible.role: Accessible.ComboBox
        Accessible.name: root.label || caption.text
        Label {
            id: caption
            anchors { left: parent.left; right: chevron.left; leftMargin: Theme.gap; verticalCenter: parent.verticalCenter }
            text: root.model ? root.model.caption : ""
            maximumLineCount: 1
        }
        Icon {
            id: chevron
            anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
            name: root.open ? "chevron-up" : "chevron-down"
            size: 18
            color: Theme.textMuted
        }
        MouseArea {
            id: head
            anchors.fill: parent
            enabled: root.model !== null && root.model.interactive
            onClicked: root.open = !root.open
        }
    }

    Rectangle {
        Layout.fillWidth: true
        visible: root.open
        implicitHeight: options.implicitHeight + Theme.unit
        radius: Theme.radiusSmall
        color: Theme.cardRaised
        ColumnLayout {
            id: options
            anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: Theme.unit / 2 }
            spacing: 0
            Repeater {
                model: root.model ? root.model.options : []
                delegate: Rectangle {
                    id: option
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    implicitHeight: Theme.touch
                    color: area.pressed ? Theme.cardPressed : "transparent"
                    Accessible.role: Accessible.ListItem
                    Accessible.name: modelData.text
                    Label {
                        anchors { left: parent.left; leftMargin: Theme.gap; verticalCenter: parent.verticalCenter }
                        text: option.modelData.text
                        color: root.model && option.index === root.model.index ? Theme.accent : Theme.text
                    }
                    MouseArea {
                        id: area
                        anchors.fill: parent
                        onClicked: {
                            root.model.choose(option.index)
                            root.open = false
                        }
                    }
                }
            }
        }
    }
}
