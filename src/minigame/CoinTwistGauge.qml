import QtQuick
import QtQuick.Layouts
import Corvane

// The coin prompt over a game: two fills that empty as the board turns toward their side, with coins
// along them that are collected as the fill passes, and the seconds left.
Hud {
    id: gauge

    component CoinTrack: Item {
        id: track
        required property var fillModel
        required property var coins
        Layout.fillWidth: true
        implicitHeight: 44
        Gauge {
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
            model: track.fillModel
        }
        Repeater {
            model: track.coins
            delegate: Rectangle {
                required property var modelData
                width: 26
                height: 26
                radius: 13
                x: modelData.fill * track.width - width / 2
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.coin
                border.width: 3
                border.color: Theme.coinEdge
                opacity: modelData.visible ? 1 : 0.15
                scale: modelData.visible ? 1 : 0.6
                Behavior on opacity { NumberAnimation { duration: Theme.fast } }
                Behavior on scale { NumberAnimation { duration: Theme.fast } }
                Accessible.role: Accessible.Indicator
                Accessible.name: modelData.visible ? "Coin" : "Coin collected"
            }
        }
    }

    Card {
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(gauge.playTop, (gauge.height - height) / 2)
        width: Math.min(parent.width * 0.85, 420)
        // On a low screen the seconds stand beside the title, so that the card fits between the band
        // and the controls along the bottom edge.
        Row {
            readonly property bool low: gauge.height < 400
            id: titleRow
            Layout.alignment: Qt.AlignHCenter
            spacing: Theme.gap
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: "TWIST FOR COINS"
                role: "title"
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                visible: titleRow.low
                model: gauge.view.CountDownText
                role: "heading"
            }
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            visible: !titleRow.low
            model: gauge.view.CountDownText
            role: "heading"
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            Icon { name: "arrow-counterclockwise"; size: 32; color: Theme.accent }
            CoinTrack {
                fillModel: gauge.view.LeftIndicator
                coins: [gauge.view.LeftCoin1, gauge.view.LeftCoin2, gauge.view.LeftCoin3, gauge.view.LeftCoin4]
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            CoinTrack {
                fillModel: gauge.view.RightIndicator
                coins: [gauge.view.RightCoin1, gauge.view.RightCoin2, gauge.view.RightCoin3, gauge.view.RightCoin4]
            }
            Icon { name: "arrow-clockwise"; size: 32; color: Theme.accent }
        }
    }
}
