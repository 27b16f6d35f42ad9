import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "Leaderboard"
    backModel: view.BackButton

    Segmented { models: [view.DayToggle, view.WeekToggle, view.MonthToggle, view.YearToggle, view.AllToggle] }

    // The user's own place.
    Card {
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            Label { role: "heading"; tabular: true; model: view.PositionText }
            Avatar { source: view.PhotoImage.source; size: 56; ring: true; initials: view.NameText.text }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                RowLayout {
                    spacing: Theme.unit
                    Label { Layout.fillWidth: true; role: "heading"; maximumLineCount: 1; model: view.NameText }
                    Picture { model: view.FlagImage; implicitWidth: 28; implicitHeight: 20; radius: 4 }
                }
                Label { role: "caption"; muted: true; model: view.GenderAgeText }
                Label { role: "caption"; muted: true; tabular: true; text: "Score " + view.ScoreText.text + "  ·  " + view.TimeText.text }
            }
            Spinner { visible: view.loadingObj.visible; running: visible; size: 24 }
            ColumnLayout {
                spacing: 4
                Badge { text: view.BadgeText.text; Accessible.name: "Badge level " + view.BadgeText.text }
                Badge { text: view.StreakText.text; quiet: true; Accessible.name: "Streak " + view.StreakText.text }
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.unit
        SecondaryButton { model: view.BadgeInfoButton; Layout.fillWidth: true }
        SecondaryButton { model: view.StreakInfoButton; Layout.fillWidth: true }
        PrimaryButton { model: view.SettingsButton; Layout.fillWidth: true }
    }

    EmptyState {
        Layout.fillWidth: true
        visible: view.info.visible
        icon: "trophy"
        title: "No planks yet"
        text: view.info.text
    }

    Repeater {
        model: [view.day, view.week, view.month, view.year, view.all, view.filterd]
        delegate: ListView {
            required property var modelData
            model: modelData
            emptyTitle: ""
            delegate: Card {
                id: entry
                required property var row
                width: parent ? parent.width : 0
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.unit * 1.5
                    Label { Layout.preferredWidth: 36; role: "label"; tabular: true; model: entry.row.positionText }
                    Avatar { source: entry.row.photoImage.source; size: 40; initials: entry.row.nameText.text }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        RowLayout {
                            spacing: Theme.unit
                            Label { Layout.fillWidth: true; role: "body"; font.weight: Font.DemiBold; maximumLineCount: 1; model: entry.row.nameText }
                            Picture { model: entry.row.flagImage; implicitWidth: 24; implicitHeight: 16; radius: 3 }
                        }
                        Label { role: "caption"; muted: true; model: entry.row.ageText }
                    }
                    ColumnLayout {
                        spacing: 0
                        Label { Layout.alignment: Qt.AlignRight; role: "label"; tabular: true; model: entry.row.scoreText }
                        Label { Layout.alignment: Qt.AlignRight; role: "caption"; muted: true; tabular: true; model: entry.row.timeText }
                    }
                    Badge { text: entry.row.badgeText.text; quiet: true; Accessible.name: "Badges " + entry.row.badgeText.text }
                }
            }
        }
    }
}
