import QtQuick
import QtQuick.Layouts
import QtQuick.Window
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

    // Two by two, or one under another where the column of actions beside the content on a small
    // turned phone has no room for two captions side by side.
    footer: GridLayout {
        Layout.fillWidth: true
        columns: Window.width > Window.height && width < Math.max(create.implicitWidth + join.implicitWidth, browse.implicitWidth + singlePhone.implicitWidth) + columnSpacing ? 1 : 2
        columnSpacing: Theme.unit
        rowSpacing: Theme.unit
        PrimaryButton { id: create; Layout.fillWidth: true; Layout.preferredWidth: 1; model: view.CreateButton }
        SecondaryButton { id: join; Layout.fillWidth: true; Layout.preferredWidth: 1; model: view.JoinButton }
        SecondaryButton { id: browse; Layout.fillWidth: true; Layout.preferredWidth: 1; model: view.BrowseButton }
        SecondaryButton { id: singlePhone; Layout.fillWidth: true; Layout.preferredWidth: 1; model: view.SinglePhoneButton }
    }
}
