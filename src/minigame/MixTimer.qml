import QtQuick
import QtQuick.Layouts
import Corvane

// The total time of a workout, in minutes and seconds.
Dialog {
    id: timer

    title: "Total workout"
    icon: "stopwatch-fill"

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.unit
        TextField { Layout.fillWidth: true; model: timer.view.Minutes; label: "Minutes" }
        TextField { Layout.fillWidth: true; model: timer.view.Seconds; label: "Seconds" }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        SecondaryButton { Layout.fillWidth: true; model: timer.view.Cancel; Accessible.name: "Cancel" }
        PrimaryButton { Layout.fillWidth: true; model: timer.view.Ok; Accessible.name: "Set" }
    }
}
