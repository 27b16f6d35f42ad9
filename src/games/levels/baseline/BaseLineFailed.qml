import QtQuick
import QtQuick.Layouts
import Corvane

// The failure screen of a level: the climber slipped; try the level again or end the run.
Panel {
    id: failed
    coversScreen: true
    card: true

    Rectangle { anchors.fill: parent; color: Theme.scrim }
    Card {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, 460)
        Label { role: "caption"; muted: true; model: failed.view.LevelText }
        Label { Layout.fillWidth: true; role: "title"; text: "You slipped off the trail" }
        Label {
            Layout.fillWidth: true
            role: "body"
            wrapMode: Text.WordWrap
            text: "The climber stayed outside the ring for three seconds. Catch your breath and go again."
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            // The two share the row equally, whatever their captions.
            SecondaryButton { model: failed.view.GameOverBtn; Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            PrimaryButton { model: failed.view.RetryLevelBtn; Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        }
    }
}
