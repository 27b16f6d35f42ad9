import QtQuick
import QtQuick as Quick
import QtQuick.Layouts
import Corvane

Screen {
    id: screen
    title: "Personal log"
    backModel: view.BackButton

    Card {
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            Avatar { source: view.profilePic.source; size: 56; ring: true; initials: view.userNameText.text }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                RowLayout {
                    spacing: Theme.unit
                    Label { Layout.fillWidth: true; role: "heading"; maximumLineCount: 1; model: view.userNameText }
                    Picture { model: view.flagImage; implicitWidth: 28; implicitHeight: 20; radius: 4 }
                }
                Label { role: "caption"; muted: true; model: view.gameNameText; visible: view.gameNameText.text !== "- -" }
            }
            // A turned phone has the width beside the name and too little height below the figures.
            SecondaryButton {
                Layout.fillWidth: false
                model: view.ActiveChallengeButton
                visible: screen.landscape && view.ActiveChallengeButton.visible
            }
        }
        GridLayout {
            Layout.fillWidth: true
            columns: 2
            rowSpacing: Theme.unit
            columnSpacing: Theme.gap
            Label { role: "caption"; muted: true; text: "Rank" }
            Label { role: "label"; tabular: true; model: view.rankText }
            Label { role: "caption"; muted: true; text: "Best score" }
            RowLayout {
                Label { role: "label"; tabular: true; model: view.bestScoreText }
                Icon { name: "trophy"; size: 16; visible: view.BestScoreGame.visible }
            }
            Label { role: "caption"; muted: true; text: "Points earned" }
            Label { role: "label"; tabular: true; model: view.totalPointsEarnedText }
            Label { role: "caption"; muted: true; text: "Total time" }
            Label { role: "label"; tabular: true; model: view.totalWorkOutText }
            Label { role: "caption"; muted: true; text: "Longest workout"; visible: view.bestScoreTime.visible }
            RowLayout {
                visible: view.bestScoreTime.visible
                Label { role: "label"; tabular: true; model: view.bestScoreTime }
                Icon { name: "trophy"; size: 16; visible: view.BestTimeGame.visible }
            }
            Label { role: "caption"; muted: true; text: "Best streak"; visible: view.bestConscutiveWork.visible }
            Label { role: "label"; tabular: true; model: view.bestConscutiveWork }
            Label { role: "caption"; muted: true; text: "Current streak"; visible: view.currentConscutiveWork.visible }
            Label { role: "label"; tabular: true; model: view.currentConscutiveWork }
        }
        // The user's own challenges, with the figures they belong with; the sort toggles stay below.
        SecondaryButton { model: view.ActiveChallengeButton; visible: !screen.landscape && view.ActiveChallengeButton.visible }
    }

    Segmented { models: [view.dateToggle, view.scoreToggle, view.timeToggle, view.gameToggle] }

    Item {
        Layout.fillWidth: true
        implicitHeight: Math.max(Theme.touch, Math.min(560, log.contentHeight))
        EmptyState {
            anchors.left: parent.left
            anchors.right: parent.right
            visible: log.count === 0
            title: "No workouts yet"
            text: "Play a game and it shows up here."
        }
        Quick.ListView {
            id: log
            anchors.fill: parent
            clip: true
            spacing: Theme.unit
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            model: view.LogList.rows
            delegate: Rectangle {
                id: entry
                required property var row
                width: log.width
                height: 64
                radius: Theme.radiusSmall
                color: Theme.card
                visible: row.Row.visible
                DragSurface { anchors.fill: parent; model: entry.row.DragHandler }
                RowLayout {
                    anchors { fill: parent; leftMargin: Theme.gap; rightMargin: Theme.gap }
                    spacing: Theme.gap
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label { Layout.fillWidth: true; role: entry.row.GameName.animationState === "Compact" ? "label" : "body"; font.weight: Font.DemiBold; maximumLineCount: 1; model: entry.row.GameName }
                        Label { role: "caption"; muted: true; tabular: true; model: entry.row.dateText }
                    }
                    Label { role: "label"; tabular: true; model: entry.row.timeText }
                    Label { role: "label"; tabular: true; muted: true; model: entry.row.scoreText }
                    PrimaryButton { model: entry.row.DeleteButton; danger: true; Layout.preferredWidth: 96 }
                }
            }
        }
    }
}
