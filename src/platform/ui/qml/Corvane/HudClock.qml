import QtQuick

// The game clock: a stopwatch icon and the time in equal-width figures; red in its last seconds.
Rectangle {
    id: clock

    property var model: null
    property string text: model ? model.text : "0:00"
    property bool warning: false

    implicitWidth: row.implicitWidth + 2 * Theme.gap
    implicitHeight: Theme.hudClock + Theme.gap
    radius: height / 2
    color: warning ? Theme.danger : Theme.hudChip
    visible: model ? model.visible : true
    opacity: model ? model.alpha : 1
    Behavior on color { ColorAnimation { duration: Theme.normal } }
    Accessible.role: Accessible.Clock
    Accessible.name: text

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Theme.unit
        Icon { anchors.verticalCenter: parent.verticalCenter; name: "stopwatch-fill"; size: Theme.hudClock * 0.6; color: clock.warning ? Theme.text : Theme.accent }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: clock.text
            tabular: true
            font.pixelSize: Theme.hudClock * 0.8
            font.weight: Font.Black
            wrapMode: Text.NoWrap
            lineHeight: 1
        }
    }
}
