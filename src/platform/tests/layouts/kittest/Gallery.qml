import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    titleModel: view.Greeting
    bottomInset: 64

    Card {
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    text: "Plank streak"
                    role: "caption"
                    muted: true
                    font.weight: Font.Bold
                }
                Label {
                    model: view.Streak
                    role: "display"
                }
            }
            Badge {
                text: "NEW BEST"
            }
        }
        Gauge {
            Layout.fillWidth: true
            implicitHeight: 12
            model: view.WeekGoal
        }
        Label {
            model: view.WeekText
            role: "caption"
            muted: true
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: width > 600 ? 4 : 2
        columnSpacing: Theme.gap
        rowSpacing: Theme.gap
        Tile {
            model: view.Games
            icon: "controller"
            detail: "44 games"
            featured: true
        }
        Tile {
            model: view.Mix
            icon: "shuffle"
            detail: "Random set"
        }
        Tile {
            model: view.Challenges
            icon: "trophy-fill"
            detail: "2 running"
            badge: "2"
        }
        Tile {
            model: view.Bootcamp
            icon: "calendar2-check-fill"
            detail: "Day 4 of 28"
            locked: true
        }
    }

    Segmented {
        models: [view.Day, view.Week, view.Month]
    }

    ListView {
        model: view.Leaders
        delegate: ListRow {
            required property var row
            title: row.Name.text
            detail: row.Country.text
            value: row.Score.text
            initials: row.Name.text
            highlighted: row.Me.visible
        }
    }

    TextField {
        model: view.Email
        label: "E-mail"
    }
    TextField {
        model: view.Password
        label: "Password"
        hint: "At least 8 characters"
        error: true
    }
    SwitchRow {
        model: view.Reminder
        detail: "Every day at 7:30"
    }
    Slider {
        model: view.Volume
        label: "Music volume"
    }
    ListView {
        model: view.Empty
        emptyTitle: "No challenges yet"
        emptyText: "Invite a friend and plank together."
        emptyIcon: "people"
    }
    ListView {
        model: view.Loading
        loading: true
    }

    footer: [
        PrimaryButton {
            model: view.Start
        },
        SecondaryButton {
            model: view.Invite
        }
    ]
}
