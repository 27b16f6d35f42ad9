import QtQuick
import QtQuick.Layouts
import Corvane

// The day's time of a challenge and its daily step-up, in minutes and seconds.
Dialog {
    id: timer

    title: "Daily time"
    message: timer.compact ? "" : "From 1 second to 60 minutes. A step-up adds time every day."
    icon: "stopwatch-fill"

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.unit
        TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: timer.view.setCountMinuteInputField; label: "Minutes"; accessibleName: "Minutes" }
        TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: timer.view.setCountSecondInputField; label: "Seconds"; accessibleName: "Seconds" }
    }
    SwitchRow { model: timer.view.automaticCountToggle; detail: "Added for every day since the start" }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.unit
        opacity: timer.view.automaticCountMinuteInputField.readOnly ? 0.45 : 1
        TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: timer.view.automaticCountMinuteInputField; label: "Step-up minutes"; accessibleName: "Step-up minutes" }
        TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: timer.view.automaticCountSecondInputField; label: "Step-up seconds"; accessibleName: "Step-up seconds" }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        SecondaryButton { Layout.fillWidth: true; model: timer.view.CancelButton }
        PrimaryButton { Layout.fillWidth: true; model: timer.view.SetButton }
    }
}
