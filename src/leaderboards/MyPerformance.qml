import QtQuick
import QtQuick.Layouts
import Corvane

// My performance: the week at a glance, the figures that matter, then the way to the log and the boards.
Screen {
    id: screen
    title: "My performance"
    backModel: view.HomeButton

    // A figure with its icon and what it counts.
    component Figure: Rectangle {
        id: figure
        property string icon: ""
        property string caption: ""
        property var model: null
        Layout.fillWidth: true
        implicitHeight: figureColumn.implicitHeight + 2 * Theme.gap
        radius: Theme.radius
        color: Theme.card
        Accessible.role: Accessible.StaticText
        Accessible.name: caption + " " + (model ? model.text : "")
        ColumnLayout {
            id: figureColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.gap }
            spacing: Theme.unit
            Rectangle {
                implicitWidth: 36
                implicitHeight: 36
                radius: Theme.radiusSmall
                color: Theme.cardRaised
                Icon { anchors.centerIn: parent; name: figure.icon; size: 18; color: Theme.accent }
            }
            Label {
                Layout.fillWidth: true
                role: "heading"
                tabular: true
                model: figure.model
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Theme.label
            }
            Label { Layout.fillWidth: true; role: "caption"; muted: true; text: figure.caption; maximumLineCount: 1 }
        }
    }

    // Loading: the card keeps its place so that nothing jumps when the figures come.
    Card {
        visible: view.LoadingPanel.visible
        implicitHeight: 220
        Spinner { Layout.alignment: Qt.AlignCenter; size: 40 }
    }

    // The figures could not be fetched: said in place, with a way to try again.
    Card {
        visible: view.FailedPanel.visible
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            Icon { name: "wifi-off"; size: 24; color: Theme.textMuted }
            Label { Layout.fillWidth: true; muted: true; text: "Your figures could not be fetched. Check your connection and try again." }
        }
        SecondaryButton { model: view.RetryButton; outline: true }
    }

    // Nothing played yet: what will show here, and the way to a first game.
    ColumnLayout {
        visible: view.EmptyPanel.visible
        Layout.fillWidth: true
        spacing: Theme.gap
        EmptyState {
            icon: "activity"
            title: "Your story starts with one plank"
            text: "Play any game and your minutes, streak and best scores build up here, day by day."
        }
        PrimaryButton { model: view.PlayButton }
    }

    // The week: its total, today's share, the streak and one bar a day.
    Card {
        visible: view.StatsPanel.visible
        spacing: Theme.gap
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label { role: "caption"; muted: true; text: "This week" }
                Label { Layout.fillWidth: true; role: "title"; tabular: true; model: view.WeekTotal; maximumLineCount: 1 }
                Label { Layout.fillWidth: true; role: "caption"; muted: true; tabular: true; text: "Today " + view.TodayTotal.text; maximumLineCount: 1 }
            }
            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: streakRow.implicitWidth + 2 * Theme.gap - 4
                implicitHeight: 32
                Layout.maximumWidth: screen.width / 2
                radius: 16
                color: Theme.cardRaised
                RowLayout {
                    id: streakRow
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 2 * Theme.unit)
                    spacing: 6
                    Icon { name: "fire"; size: 16; color: Theme.accent }
                    Label { Layout.fillWidth: true; role: "caption"; font.weight: Font.Bold; model: view.Streak; maximumLineCount: 1; wrapMode: Text.NoWrap; lineHeight: 1 }
                }
            }
        }
        // One bar a day, scaled to the busiest; today's in the accent.
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 140
            spacing: Theme.unit
            Repeater {
                model: [view.Sunday, view.Monday, view.Tuesday, view.Wednesday, view.Thursday, view.Friday, view.Saturday]
                delegate: ColumnLayout {
                    id: day
                    required property var modelData
                    readonly property bool today: modelData.icon === "Today"
                    // Seven equal columns, whatever the width of each day's name.
                    Layout.preferredWidth: 1
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 6
                    Accessible.role: Accessible.ProgressBar
                    Accessible.name: modelData.name
                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Rectangle {
                            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
                            width: Math.min(parent.width, 28)
                            height: parent.height
                            radius: Theme.unit
                            color: Theme.cardRaised
                        }
                        Rectangle {
                            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
                            width: Math.min(parent.width, 28)
                            height: day.modelData.fill > 0 ? Math.max(Theme.unit, parent.height * day.modelData.fill) : 0
                            radius: Theme.unit
                            color: day.today ? Theme.accent : Theme.textMuted
                            Behavior on height { NumberAnimation { duration: Theme.slow; easing.type: Easing.OutCubic } }
                        }
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        role: "caption"
                        font.weight: day.today ? Font.Bold : Font.Normal
                        color: day.today ? Theme.accent : Theme.textMuted
                        text: day.modelData.name.substring(0, 3)
                    }
                }
            }
        }
        Label {
            Layout.fillWidth: true
            visible: view.WeekMost.text.length > 0
            role: "caption"
            muted: true
            tabular: true
            text: "Busiest day " + view.WeekMost.text
        }
    }

    // The figures that matter, two or four to a row.
    GridLayout {
        visible: view.StatsPanel.visible
        Layout.fillWidth: true
        columns: screen.width > 640 ? 4 : 2
        columnSpacing: Theme.gap
        rowSpacing: Theme.gap
        Figure { icon: "activity"; caption: "Workouts"; model: view.Workouts }
        Figure { icon: "stopwatch"; caption: "Time in plank"; model: view.TotalTime }
        Figure { icon: "trophy"; caption: "Best score"; model: view.BestScore }
        Figure { icon: "fire"; caption: "Longest streak"; model: view.BestStreak }
    }

    // Standing and the game the user planks longest in.
    Card {
        visible: view.StatsPanel.visible
        padding: 0
        spacing: 0
        ListRow { Layout.fillWidth: true; icon: "bar-chart-fill"; title: "Overall rank"; value: view.Rank.text; chevron: false }
        ListRow { Layout.fillWidth: true; visible: view.BestGame.visible; icon: "controller"; title: "Longest plank in"; detail: view.BestGame.text; chevron: false }
    }

    Label { Layout.fillWidth: true; Layout.topMargin: Theme.unit; role: "caption"; muted: true; text: "Go deeper" }
    ListRow { model: view.PersonalLogButton; title: model.text; detail: "Every workout, sorted your way"; icon: "journal-text" }
    ListRow { model: view.LeaderboardButton; title: model.text; detail: "Where you stand in every game"; icon: "trophy-fill" }
}
