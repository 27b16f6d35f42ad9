import QtQuick
import QtQuick.Layouts
import Corvane

// The timed exercise prompt: what to do, and a bar that counts its seconds down.
Hud {
    id: prompt

    Card {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: parent.height * 0.2 }
        width: Math.min(parent.width * 0.8, 460)
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            model: prompt.view.insText
            role: "title"
        }
        Rectangle {
            id: bar
            readonly property var model: prompt.view.ProgressBar
            Layout.fillWidth: true
            implicitHeight: 18
            radius: 9
            color: Theme.hudTrack
            border.width: 2
            border.color: Theme.hudEdge
            visible: model.visible
            Accessible.role: Accessible.ProgressBar
            Accessible.name: "ProgressBar"
            Rectangle {
                x: 3
                y: 3
                height: parent.height - 6
                radius: height / 2
                width: (parent.width - 6) * Math.max(0, Math.min(1, bar.model.value / Math.max(1, bar.model.to)))
                color: Theme.accent
                Behavior on width { NumberAnimation { duration: 300 } }
            }
        }
    }
}
