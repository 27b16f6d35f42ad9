import QtQuick
import QtQuick.Layouts
import Corvane

// The count-down time, in minutes and seconds: large figures either side of a colon.
Dialog {
    id: timer

    title: "Set time"
    message: timer.compact ? "" : "Anything from 1 second to 60 minutes."
    icon: "stopwatch-fill"

    component TimeField: TextField {
        Layout.fillWidth: true
        fill: Theme.cardRaised
        Layout.preferredWidth: 1
        field.font.family: Theme.figures
        field.font.pixelSize: Theme.display
        field.font.weight: Font.Black
        field.horizontalAlignment: TextInput.AlignHCenter
        field.implicitHeight: timer.compact ? 64 : 80
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.unit
        TimeField { model: timer.view.Minutes; label: "Minutes"; Accessible.name: "Minutes" }
        Label {
            Layout.alignment: Qt.AlignBottom
            Layout.bottomMargin: Theme.gap
            text: ":"
            role: "display"
            muted: true
        }
        TimeField { model: timer.view.Seconds; label: "Seconds"; Accessible.name: "Seconds" }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        SecondaryButton { Layout.fillWidth: true; model: timer.view.Cancel; Accessible.name: "Cancel" }
        PrimaryButton { Layout.fillWidth: true; model: timer.view.Ok; Accessible.name: "Set" }
    }
}
