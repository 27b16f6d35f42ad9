import QtQuick
import QtQuick.Layouts
import Corvane

// The needle gauge of the recovery twist: a half dial whose needle leans with the twist.
Hud {
    id: gauge

    // Above the middle: the ball stands below it and the instruction line under the middle.
    Card {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: parent.height * 0.14 }
        width: Math.min(parent.width * 0.62, 420)
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "TWIST LEFT AND RIGHT"
            role: "title"
        }
        Item {
            id: dial
            Layout.fillWidth: true
            Layout.preferredHeight: width * 0.55
            Accessible.role: Accessible.Dial
            Accessible.name: "Needle"

            Repeater {
                model: 19
                Rectangle {
                    required property int index
                    readonly property real angle: -90 + index * 10
                    readonly property bool goal: Math.abs(angle) >= 70
                    width: goal ? 12 : 8
                    height: width
                    radius: width / 2
                    color: goal ? Theme.accent : Theme.hudTrack
                    x: dial.width / 2 + Math.sin(angle * Math.PI / 180) * dial.width * 0.42 - width / 2
                    y: dial.height - Math.cos(angle * Math.PI / 180) * dial.width * 0.42 - height / 2
                }
            }
            Rectangle {
                id: needle
                width: 8
                height: dial.width * 0.4
                radius: 4
                color: Theme.coin
                x: dial.width / 2 - width / 2
                y: dial.height - height
                transformOrigin: Item.Bottom
                rotation: gauge.view.Needle ? -gauge.view.Needle.value : 0
                Behavior on rotation { NumberAnimation { duration: 60 } }
            }
            Rectangle {
                width: 26
                height: 26
                radius: 13
                color: Theme.text
                x: dial.width / 2 - width / 2
                y: dial.height - height / 2
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Icon { name: "arrow-counterclockwise"; size: 32; color: Theme.accent }
            Item { Layout.fillWidth: true }
            Icon { name: "arrow-clockwise"; size: 32; color: Theme.accent }
        }
    }
}
