import QtQuick
import QtQuick.Layouts
import Corvane

// The twist prompt over a game: two fills that empty as the board turns toward their side.
Hud {
    id: gauge

    Card {
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(gauge.playTop, (gauge.height - height) / 2)
        width: Math.min(parent.width * 0.6, 420)
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "TWIST LEFT AND RIGHT"
            role: "title"
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            Icon { name: "arrow-counterclockwise"; size: 36; color: Theme.accent }
            Gauge { Layout.fillWidth: true; model: gauge.view.LeftIndicator }
            Gauge { Layout.fillWidth: true; model: gauge.view.RightIndicator }
            Icon { name: "arrow-clockwise"; size: 36; color: Theme.accent }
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
