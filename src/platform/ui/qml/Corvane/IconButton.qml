import QtQuick

// A round button with an icon; `label` names it for assistive technology and the test tools.
ButtonBase {
    id: control
    property string iconName: ""
    property string label: text
    property bool flat: false
    property color iconColor: Theme.text

    implicitWidth: Theme.touch
    implicitHeight: Theme.touch
    leftPadding: 0
    rightPadding: 0
    radius: width / 2
    fill: flat ? "transparent" : Theme.card
    Accessible.name: label
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            name: control.iconName
            color: control.iconColor
            size: 24
        }
    }
}
