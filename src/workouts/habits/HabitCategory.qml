import QtQuick
import QtQuick.Layouts
import Corvane

// One habit: its icon (the way to the weekly programme for strength and hacks, glowing while a new
// week waits), its advice, the habit row for the chosen day and the month in that habit's colours.
Screen {
    id: screen
    title: view.CategoryTitleText.text
    backModel: view.BackButton

    readonly property var icons: ({ "Sleep": "moon-stars-fill", "Water": "droplet-fill", "Strength": "lightning-charge-fill",
                                    "Cardio": "heart-pulse-fill", "Fast": "hourglass-split", "Hack": "lightbulb-fill" })

    RowLayout {
        Layout.fillWidth: true
        SecondaryButton { model: view.PrevCategoryButton; text: "‹ " + view.PreviousCategoryText.text }
        Item { Layout.fillWidth: true }
        SecondaryButton { model: view.NextCategoryButton; text: view.NextCategoryText.text + " ›" }
    }

    Card {
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            Item {
                implicitWidth: 64
                implicitHeight: 64
                Rectangle {
                    id: glow
                    anchors.centerIn: parent
                    width: 64; height: 64; radius: 32
                    color: Theme.accent
                    opacity: view.HighlightImage.visible && view.HighlightImage.animationState === "pulse" ? 0.35 : 0
                    SequentialAnimation on scale {
                        running: view.HighlightImage.animationState === "pulse"
                        loops: Animation.Infinite
                        NumberAnimation { from: 0.85; to: 1.2; duration: 700 }
                        NumberAnimation { from: 1.2; to: 0.85; duration: 700 }
                    }
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 52; height: 52; radius: 26
                    color: Theme.cardRaised
                    border.color: view.CategoryButton.interactive ? Theme.accent : "transparent"
                    border.width: 2
                    Icon { anchors.centerIn: parent; name: screen.icons[view.CategoryTitleText.text] || "circle"; size: 26; color: Theme.accent }
                    MouseArea { anchors.fill: parent; enabled: view.CategoryButton.interactive; onClicked: view.CategoryButton.click() }
                    Accessible.role: Accessible.Button
                    Accessible.name: view.CategoryTitleText.text === "Hack" ? "Habit hacks" : "Micro-workouts"
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    role: "label"
                    // One line: a wrapped date would leave its row the height of two after a turn.
                    maximumLineCount: 1
                    model: view.DateText
                    color: view.DateText.animationState === "bold" ? Theme.danger : Theme.text
                    font.weight: view.DateText.animationState === "bold" ? Font.Bold : Font.DemiBold
                }
                Badge { visible: view.WeightNotification.visible; text: "Weigh in"; danger: true }
            }
        }
        Label { Layout.fillWidth: true; role: "body"; muted: true; model: view.CategoryDescriptionText }
    }

    Repeater {
        model: view.CategoryItem.rows
        delegate: HabitRow {}
    }

    RowLayout {
        Layout.fillWidth: true
        visible: view.EditPanel.visible
        Label { Layout.fillWidth: true; role: "caption"; color: Theme.danger; text: "Editing a past day" }
        SecondaryButton { model: view.ExitEditButton }
    }

    Card { padding: Theme.unit; MonthGrid { view: screen.view } }

    footer: RowLayout {
        Layout.fillWidth: true
        spacing: Theme.unit
        SecondaryButton { Layout.fillWidth: true; model: view.CalendarButton }
        SecondaryButton { Layout.fillWidth: true; model: view.WeightButton }
    }
}
