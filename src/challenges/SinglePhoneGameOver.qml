import QtQuick
import QtQuick.Layouts
import Corvane

// A turn of single-phone play just ended: whose turn it was, the score counting up and the time; then
// the players, another go after 3, 2, 1, or home. Upright or turned, as the game was played.
Panel {
    id: over
    coversScreen: true
    readonly property bool turned: width > height

    Rectangle { anchors.fill: parent; color: Theme.background }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, Theme.contentMaxWidth)
        spacing: Theme.gap

        Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; role: "caption"; muted: true; text: "Turn over" }
        Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; role: "title"; maximumLineCount: 1; elide: Text.ElideRight; model: over.view.nameText }
        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: Theme.gap
            Card {
                Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; role: "caption"; muted: true; text: "SCORE" }
                Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; role: "display"; tabular: true; model: over.view.scoreText }
            }
            Card {
                Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; role: "caption"; muted: true; text: "TIME" }
                Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; role: "display"; tabular: true; model: over.view.timeText }
            }
        }
        Actions {
            Layout.fillWidth: true
            PrimaryButton { Layout.fillWidth: true; model: over.view.PlayAgainButton }
            SecondaryButton { Layout.fillWidth: true; model: over.view.PlayersButton }
            SecondaryButton { Layout.fillWidth: true; model: over.view.HomeButton }
        }
    }

    // The replay's count-down over everything.
    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        visible: over.view.countdownObject.visible
        Label {
            anchors.centerIn: parent
            role: "display"
            tabular: true
            font.pixelSize: Theme.display * 3
            model: over.view.countdownText
            scale: visible ? 1 : 0.6
            Behavior on scale { NumberAnimation { duration: Theme.slow; easing.type: Easing.OutBack } }
        }
        MouseArea { anchors.fill: parent }
    }
}
