import QtQuick
import QtQuick.Layouts
import Corvane

// The count-down time of a run and its daily step-up, in minutes and seconds.
Dialog {
    id: timer

    title: "Set timer"
    message: "How long will you hold the plank?"
    icon: "stopwatch-fill"

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.unit
        TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: timer.view.setCountMinuteInputField; label: "Minutes" }
        TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: timer.view.setCountSecondInputField; label: "Seconds" }
    }
    RowLayout {
        Layout.fillWidth: true
        Toggle { model: timer.view.automaticCountToggle }
        Label { text: "Daily step-up"; muted: true }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.unit
        visible: timer.view.automaticCountToggle.checked
        TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: timer.view.automaticCountMinuteInputField; label: "Minutes" }
        TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: timer.view.automaticCountSecondInputField; label: "Seconds" }
    }
    // Side by side, as in every dialog of a turned phone, so that both stay clear of the card's edge.
    GridLayout {
        Layout.fillWidth: true
        columns: timer.compact ? 2 : 1
        columnSpacing: Theme.gap
        rowSpacing: Theme.unit * 1.5
        SecondaryButton { Layout.fillWidth: true; Layout.preferredWidth: 1; visible: timer.compact; model: timer.view.Cancel; Accessible.name: "Cancel" }
        PrimaryButton { Layout.fillWidth: true; Layout.preferredWidth: 1; model: timer.view.PlayNow; Accessible.name: "Play now" }
        SecondaryButton { Layout.fillWidth: true; visible: !timer.compact; model: timer.view.Cancel; Accessible.name: "Cancel" }
    }
}
