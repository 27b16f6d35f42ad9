import QtQuick
import QtQuick.Layouts
import Corvane

// The habit tracker's day: the date, the day's dial with the previous and best days beside it, the six
// habit rows and the ways to the calendar and the weight tracker.
Screen {
    id: screen
    title: "Habit tracker"
    backModel: view.BackButton.visible ? view.BackButton : view.DoneButton

    // Above the day, where it is seen while the kept values go out.
    // Work in progress rather than a warning: a quiet card with a spinner.
    Card {
        visible: view.OfflineDataUploadScreen.visible
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            Spinner { running: parent.visible; size: 24 }
            Label { Layout.fillWidth: true; role: "label"; text: "Uploading the habits you kept offline…" }
        }
    }

    Card {
        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    role: "heading"
                    model: view.DateText
                    color: view.DateText.animationState === "bold" ? Theme.danger : Theme.text
                }
                Label { Layout.fillWidth: true; role: "caption"; muted: true; text: view.TodaysScoreText.text.replace("\n", " ") }
            }
            IconButton { model: view.HelpButton; iconName: "play-circle"; label: "How the habit tracker works"; flat: true }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            HabitDial {
                view: screen.view
                prefix: "HabitPoint"
                size: Math.min(200, screen.width * 0.46)
                Layout.alignment: Qt.AlignVCenter
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.unit
                HabitDial {
                    view: screen.view
                    prefix: "PreviousHabitPoint"
                    size: Math.min(92, screen.width * 0.2)
                    caption: "Previous · " + view.PreviousDateText.text.replace(/,.*/, "")
                    Layout.alignment: Qt.AlignHCenter
                }
                HabitDial {
                    view: screen.view
                    prefix: "BestHabitPoint"
                    size: Math.min(92, screen.width * 0.2)
                    caption: "Best · " + view.BestDateText.text.replace(/,.*/, "")
                    Layout.alignment: Qt.AlignHCenter
                }
            }
        }
    }

    Repeater {
        model: view.CategoryItems.rows
        delegate: HabitRow {}
    }

    footer: RowLayout {
        Layout.fillWidth: true
        spacing: Theme.unit
        SecondaryButton {
            Layout.fillWidth: true
            model: view.CalendarButton
            text: "Calendar"
        }
        SecondaryButton {
            Layout.fillWidth: true
            model: view.WeightButton
            text: view.WeightNotification.visible ? "Weigh in  •" : "Weight"
        }
    }
}
