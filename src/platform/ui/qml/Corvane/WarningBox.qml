import QtQuick
import QtQuick.Layouts

// A warning over the game ("Keep the board flat!"): the danger colour, an icon, and a slow pulse.
Rectangle {
    id: box

    property var model: null
    property string text: model ? model.text : ""
    property string icon: "exclamation-triangle-fill"

    implicitWidth: Math.min(row.implicitWidth + 2 * Theme.gap, 420)
    implicitHeight: row.implicitHeight + 2 * Theme.gap
    radius: Theme.radius
    color: Theme.danger
    visible: (model ? model.visible : true) && text.length > 0
    opacity: model ? model.alpha : 1
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    SequentialAnimation on color {
        running: box.visible
        loops: Animation.Infinite
        ColorAnimation { to: Theme.dangerPressed; duration: 500; easing.type: Easing.InOutSine }
        ColorAnimation { to: Theme.danger; duration: 500; easing.type: Easing.InOutSine }
    }
    RowLayout {
        id: row
        anchors.centerIn: parent
        width: Math.min(implicitWidth, box.width - 2 * Theme.gap)
        spacing: Theme.unit * 1.5
        Icon { name: box.icon; size: 28; color: Theme.text }
        Label {
            Layout.fillWidth: true
            text: box.text
            role: "heading"
            font.weight: Font.Black
        }
    }
}
