import QtQuick
import QtQuick.Layouts
import Corvane

// The win screen of a level: the gift won, its words, and the ways on.
Panel {
    id: win
    coversScreen: true
    card: true

    Rectangle { anchors.fill: parent; color: Theme.scrim }
    Card {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, 620)
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            Picture {
                // Smaller on an upright phone, so that the words beside it keep a readable measure.
                readonly property int side: win.width < 480 ? 96 : 150
                model: win.view.LevelGift
                Layout.preferredWidth: side
                Layout.preferredHeight: side
                fillMode: Image.PreserveAspectFit
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.unit
                Label { role: "caption"; muted: true; model: win.view.LevelText }
                Label { role: "title"; model: win.view.GiftName }
                Label { Layout.fillWidth: true; role: "body"; wrapMode: Text.WordWrap; model: win.view.GiftInfo }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            // The two share the row equally, whatever their captions.
            SecondaryButton { model: win.view.BaseLineMenu; Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            PrimaryButton { model: win.view.NextLevel; Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        }
    }
}
