import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    id: board

    title: "Leaderboard"
    backModel: view.BackButton

    // One figure of the user's own place: the value over its name.
    component Stat: ColumnLayout {
        id: stat
        property string value: ""
        property string name: ""
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 2
        Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; role: "heading"; tabular: true; maximumLineCount: 1; fontSizeMode: Text.HorizontalFit; minimumPixelSize: Theme.caption; text: stat.value }
        Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; role: "caption"; muted: true; maximumLineCount: 1; text: stat.name }
    }

    // A row's badges or streak as a small pill; a tap explains the figure.
    component FigureButton: ButtonBase {
        id: figure
        property string iconName: ""
        property string value: ""
        implicitWidth: contentItem ? contentItem.implicitWidth : 0
        implicitHeight: 28
        leftPadding: 0
        rightPadding: 0
        fill: "transparent"
        Accessible.name: text + " " + value
        contentItem: Item {
            implicitWidth: children.length > 0 ? children[0].implicitWidth : 0
            Rectangle {
                anchors.centerIn: parent
                implicitWidth: (children.length > 0 ? children[0].implicitWidth : 0) + Theme.gap
                implicitHeight: 24
                radius: height / 2
                color: figure.pressed ? Theme.cardPressed : Theme.cardRaised
                RowLayout {
                    anchors.centerIn: parent
                    spacing: 2
                    Icon { name: figure.iconName; size: 12; color: Theme.textMuted }
                    Label { role: "caption"; tabular: true; font.weight: Font.Bold; muted: true; wrapMode: Text.NoWrap; text: figure.value }
                }
            }
        }
    }

    Segmented { models: [view.DayToggle, view.WeekToggle, view.MonthToggle, view.YearToggle, view.AllToggle] }

    // The user's own place: who, then the rank, the score, the time, the badges and the streak in a row.
    Card {
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            Avatar { source: view.PhotoImage.source; size: 56; ring: true; initials: view.NameText.text }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label { Layout.fillWidth: true; role: "heading"; maximumLineCount: 1; model: view.NameText }
                RowLayout {
                    spacing: Theme.unit
                    Picture { model: view.FlagImage; implicitWidth: 24; implicitHeight: 16; radius: 3 }
                    Label { Layout.fillWidth: true; role: "caption"; muted: true; maximumLineCount: 1; model: view.GenderAgeText }
                }
            }
            Spinner { visible: view.loadingObj.visible; running: visible; size: 24 }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.divider }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.unit
            Stat { value: view.PositionText.text === "-" ? "—" : "#" + view.PositionText.text; name: "Rank"; Accessible.name: "Rank " + view.PositionText.text }
            Stat { value: view.ScoreText.text === "-" ? "—" : view.ScoreText.text; name: "Score"; Accessible.name: "Score " + view.ScoreText.text }
            Stat { value: view.TimeText.text === "-" ? "—" : view.TimeText.text; name: "Time"; Accessible.name: "Time " + view.TimeText.text }
            Stat { value: view.BadgeText.text; name: "Badges"; Accessible.name: "Badge level " + view.BadgeText.text }
            Stat { value: view.StreakText.text || "0"; name: "Streak"; Accessible.name: "Streak " + view.StreakText.text }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.unit
        SecondaryButton { model: view.BadgeInfoButton; Layout.fillWidth: true; Layout.preferredWidth: 1 }
        SecondaryButton { model: view.StreakInfoButton; Layout.fillWidth: true; Layout.preferredWidth: 1 }
        SecondaryButton { model: view.SettingsButton; Layout.fillWidth: true; Layout.preferredWidth: 1 }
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
                    // Nothing of the row follows its width but the name's room: gaps or a picture
                    // that changed with it were not laid out again after a turn of the phone.
                    spacing: Theme.unit
                    Label { Layout.preferredWidth: 24; role: "label"; tabular: true; model: entry.row.positionText }
                    Avatar { source: entry.row.photoImage.source; size: 36; initials: entry.row.nameText.text }
                    // The name keeps the width of the row: the flag stands with the age under it.
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label { Layout.fillWidth: true; role: "body"; font.weight: Font.DemiBold; wrapMode: Text.NoWrap; model: entry.row.nameText }
                        // Where the column is too narrow for the gender and the age on one line (a
                        // small phone, a wide score), the age goes under the gender rather than being
                        // cut short; the flag stays by the first line.
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.unit / 2 + 2
                            Picture { Layout.alignment: Qt.AlignTop; Layout.topMargin: 3; model: entry.row.flagImage; implicitWidth: 18; implicitHeight: 12; radius: 2 }
                            // The age and its unit stay together.
                            Label { Layout.fillWidth: true; role: "caption"; muted: true; lineHeight: 1.15; wrapMode: Text.WordWrap; maximumLineCount: 2; model: entry.row.ageText; text: entry.row.ageText.text.replace(" yrs", "\u00a0yrs") }
                        }
                    }
                    ColumnLayout {
                        spacing: 0
                        Label { Layout.alignment: Qt.AlignRight; role: "label"; tabular: true; model: entry.row.scoreText }
                        Label { Layout.alignment: Qt.AlignRight; role: "caption"; muted: true; tabular: true; model: entry.row.timeText }
                    }
                    // Stacked, so that the name keeps its width.
                    ColumnLayout {
                        spacing: 0
                        FigureButton { Layout.fillWidth: true; model: entry.row.badgeButton; iconName: "award-fill"; value: entry.row.badgeText.text }
                        FigureButton { Layout.fillWidth: true; model: entry.row.streakButton; iconName: "fire"; value: entry.row.streakText.text || "0" }
                    }
                }
            }
        }
    }
}
