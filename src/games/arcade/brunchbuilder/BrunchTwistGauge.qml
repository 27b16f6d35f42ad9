import QtQuick
import QtQuick.Layouts
import Corvane

// The brunch twist prompt: flip the pan both ways; each side's arrow lights once it is done.
Hud {
    id: gauge

    Card {
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(gauge.playTop, (gauge.height - height) / 2)
        width: Math.min(parent.width * 0.62, 440)
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "FLIP IT! TWIST LEFT AND RIGHT"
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
