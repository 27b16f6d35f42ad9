import QtQuick
import QtQuick.Layouts
import Corvane

// The wakeboard's twist prompt: a fill for each side that empties as the board turns toward it and
// lights its tick once the side is done, and the rider in the middle, turning with the board.
Hud {
    id: gauge

    Card {
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(gauge.playTop, (gauge.height - height) / 2)
        width: Math.min(parent.width * 0.62, 460)
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "GET UP! TWIST LEFT AND RIGHT"
            role: "title"
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            Icon {
                name: gauge.view.LeftActiveArrow.visible ? "check-circle-fill" : "arrow-counterclockwise"
                size: 36
                color: gauge.view.LeftActiveArrow.visible ? Theme.accent : Theme.text
                Accessible.name: gauge.view.LeftActiveArrow.visible ? "Left done" : "Twist left"
            }
            Gauge { Layout.fillWidth: true; model: gauge.view.LeftIndicator }
            Item {
                Layout.preferredWidth: 64
                Layout.preferredHeight: 64
                Accessible.name: "Rider"
                Item {
                    id: rider
                    anchors.centerIn: parent
                    width: 40
                    height: 56
                    rotation: gauge.view.JacketAngle.value
                    Rectangle { x: 4; y: 50; width: 32; height: 6; radius: 3; color: Theme.accent }
                    Rectangle { x: 12; y: 18; width: 16; height: 22; radius: 5; color: Theme.danger }
                    Rectangle { x: 13; y: 38; width: 5; height: 13; radius: 2; color: Theme.textMuted }
                    Rectangle { x: 22; y: 38; width: 5; height: 13; radius: 2; color: Theme.textMuted }
                    Rectangle { x: 12; y: 2; width: 16; height: 16; radius: 8; color: Theme.coin }
                }
            }
            Gauge { Layout.fillWidth: true; model: gauge.view.RightIndicator }
            Icon {
                name: gauge.view.RightActiveArrow.visible ? "check-circle-fill" : "arrow-clockwise"
                size: 36
                color: gauge.view.RightActiveArrow.visible ? Theme.accent : Theme.text
                Accessible.name: gauge.view.RightActiveArrow.visible ? "Right done" : "Twist right"
            }
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            model: gauge.view.Gotext
            role: "heading"
            visible: text.length > 0
        }
    }
}
