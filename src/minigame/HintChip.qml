import QtQuick
import Corvane

// A hint beside the clock: how far the best score or the best time is, with a blinking highlight.
Rectangle {
    id: chip

    property var model: null
    property var valueModel: null
    property var highlightModel: null
    property string caption: ""

    implicitWidth: row.implicitWidth + 2 * Theme.gap
    implicitHeight: row.implicitHeight + Theme.gap
    radius: height / 2
    color: Theme.hudChip
    border.width: 2
    border.color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, chip.highlightModel ? chip.highlightModel.alpha : 0)
    visible: model ? model.visible : false
    Accessible.role: Accessible.StaticText
    Accessible.name: caption + " " + (valueModel ? valueModel.text : "")

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Theme.unit
        Icon { anchors.verticalCenter: parent.verticalCenter; name: "trophy-fill"; size: 20; color: Theme.accent }
        Label { anchors.verticalCenter: parent.verticalCenter; text: chip.caption; role: "caption"; muted: true }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.valueModel ? chip.valueModel.text : ""
            role: "heading"
            tabular: true
        }
    }
}
