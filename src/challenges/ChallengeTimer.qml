import QtQuick
import QtQuick.Layouts
import Corvane

// The day's time of a challenge and its daily step-up, in minutes and seconds.
Dialog {
    id: timer

    title: "Daily time"
    // A small phone keeps its height for the fields and the buttons.
    message: timer.height < 700 ? "" : "From 1 second to 60 minutes. A step-up adds time every day."
    icon: "stopwatch-fill"

    // A short window (a phone turned) sets the step-up beside the day's time and the buttons beside
    // the switch, so that the whole card, its buttons too, is in sight without scrolling.
    GridLayout {
        Layout.fillWidth: true
        columns: timer.compact ? 2 : 1
        columnSpacing: Theme.gap
        rowSpacing: Theme.gap
        RowLayout {
            Layout.row: 0
            Layout.column: 0
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: Theme.unit
            TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: timer.view.setCountMinuteInputField; label: "Minutes"; accessibleName: "Minutes" }
            TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: timer.view.setCountSecondInputField; label: "Seconds"; accessibleName: "Seconds" }
        }
        SwitchRow {
            Layout.row: 1
            Layout.column: 0
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            model: timer.view.automaticCountToggle
            detail: "Added for every day since the start"
        }
        RowLayout {
            Layout.row: timer.compact ? 0 : 2
            Layout.column: timer.compact ? 1 : 0
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: Theme.unit
            opacity: timer.view.automaticCountMinuteInputField.readOnly ? 0.45 : 1
            TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: timer.view.automaticCountMinuteInputField; label: "Step-up minutes"; accessibleName: "Step-up minutes" }
            TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: timer.view.automaticCountSecondInputField; label: "Step-up seconds"; accessibleName: "Step-up seconds" }
        }
        RowLayout {
            Layout.row: timer.compact ? 1 : 3
            Layout.column: timer.compact ? 1 : 0
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignBottom
            spacing: Theme.gap
            SecondaryButton { Layout.fillWidth: true; model: timer.view.CancelButton }
            PrimaryButton { Layout.fillWidth: true; model: timer.view.SetButton }
        }
    }
}
