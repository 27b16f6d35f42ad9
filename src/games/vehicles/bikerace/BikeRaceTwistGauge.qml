import QtQuick
import QtQuick.Layouts
import Corvane

// The fuel twist gauge after a crash: a half dial whose needle steps from left to right with each twist
// taken in turn; the tank refills once it passes the red end.
Hud {
    id: gauge

    Card {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: Theme.gap }
        width: Math.min(parent.width * 0.28, 240)
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "TWIST LEFT, RIGHT: REFUEL"
            wrapMode: Text.WordWrap
            role: "caption"
        }
        Item {
            id: dial
            Layout.fillWidth: true
            Layout.preferredHeight: width * 0.42
            Accessible.role: Accessible.Dial
            Accessible.name: "Needle"

            Repeater {
                model: 5
                Rectangle {
                    required property int index
                    readonly property real angle: -90 + index * 45
                    readonly property bool goal: index === 4
                    width: goal ? 18 : 12
                    height: width
                    radius: width / 2
                    color: goal ? Theme.danger : Theme.coin
                    x: dial.width / 2 + Math.sin(angle * Math.PI / 180) * dial.width * 0.42 - width / 2
                    y: dial.height - Math.cos(angle * Math.PI / 180) * dial.width * 0.42 - height / 2
                }
            }
            Rectangle {
                width: 8
                height: dial.width * 0.4
                radius: 4
                color: Theme.coin
                x: dial.width / 2 - width / 2
                y: dial.height - height
                transformOrigin: Item.Bottom
                rotation: gauge.view.Needle ? -gauge.view.Needle.value : 0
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
            Layout.preferredHeight: 20
            Icon { name: "arrow-counterclockwise"; size: 20; color: Theme.accent }
            Item { Layout.fillWidth: true }
            Icon { name: "arrow-clockwise"; size: 20; color: Theme.accent }
        }
    }
}
