import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "Challenges"
    backModel: view.BackButton

    Segmented { models: [view.activeChallengesToggle, view.completedChallengesToggle] }

    component ChallengeCard: Card {
        id: entry
        required property var row
        model: row.open
        Accessible.name: row.challengeName.text
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            Icon {
                name: row.typeOfChallengeText.text === "Endurance" ? "infinity"
                    : row.typeOfChallengeText.text === "Accumulated" ? "bar-chart-fill" : "stopwatch-fill"
                color: Theme.accent
                size: 28
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label { Layout.fillWidth: true; role: "heading"; maximumLineCount: 1; elide: Text.ElideRight; model: entry.row.challengeName }
                Label { Layout.fillWidth: true; role: "caption"; muted: true; model: entry.row.typeOfChallengeText }
                Label {
                    Layout.fillWidth: true
                    role: "caption"
                    muted: true
                    tabular: true
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    text: entry.row.startDate.text + "  –  " + entry.row.endDate.text
                }
            }
            Icon { name: "chevron-right"; color: Theme.textMuted; size: 18 }
        }
    }

    EmptyState {
        Layout.fillWidth: true
        visible: view.activeEmpty.visible
        icon: "people-fill"
        title: "No challenge yet"
        text: "Make one and invite your friends, join one with its code, or pick a public challenge."
    }
    EmptyState {
        Layout.fillWidth: true
        visible: view.completedEmpty.visible
        icon: "trophy"
        title: "Nothing finished yet"
        text: "Challenges you took part in show here once their last day is over."
    }
    ListView { id: activeRows; model: view.activeList; visible: view.activeList.visible && count > 0; delegate: ChallengeCard { width: activeRows.width } }
    ListView { id: completedRows; model: view.completedList; visible: view.completedList.visible && count > 0; delegate: ChallengeCard { width: completedRows.width } }

    footer: ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.unit
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.unit
            PrimaryButton { Layout.fillWidth: true; model: view.CreateButton }
            SecondaryButton { Layout.fillWidth: true; model: view.JoinButton }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.unit
            SecondaryButton { Layout.fillWidth: true; model: view.BrowseButton }
            SecondaryButton { Layout.fillWidth: true; model: view.SinglePhoneButton }
        }
    }
}
