import QtQuick
import QtQuick.Layouts
import Corvane

// A game picked at random: Play Now for an endurance run, or a count-down time with its daily step-up.
Dialog {
    id: random

    title: "Random game"
    message: "We pick the game. Hold the plank as long as you can, or set a time to beat."
    // The time fields need the room of the icon on a small phone.
    icon: random.view.CountDownObjs.visible ? "" : "shuffle"

    Segmented { Layout.fillWidth: true; fill: Theme.cardRaised; models: [random.view.Endurance, random.view.Countdown] }
    Label {
        Layout.fillWidth: true
        model: random.view.OfflineNote
        role: "caption"
        muted: true
        horizontalAlignment: Text.AlignHCenter
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.unit
        visible: random.view.CountDownObjs.visible
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.unit
            TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: random.view.setCountMinuteInputField; label: "Minutes" }
            TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: random.view.setCountSecondInputField; label: "Seconds" }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.unit / 2
            spacing: Theme.gap
            Label { Layout.fillWidth: true; text: random.view.automaticCountToggle.text; role: "label"; lineHeight: 1 }
            Toggle { model: random.view.automaticCountToggle }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.unit
            visible: random.view.automaticCountToggle.checked
            TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: random.view.automaticCountMinuteInputField; label: "Minutes" }
            TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: random.view.automaticCountSecondInputField; label: "Seconds" }
        }
    }
    // Side by side on a turned phone, so that Cancel stays in the card.
    GridLayout {
        Layout.fillWidth: true
        columns: random.compact ? 2 : 1
        columnSpacing: Theme.gap
        rowSpacing: Theme.unit * 1.5
        SecondaryButton { Layout.fillWidth: true; Layout.preferredWidth: 1; visible: random.compact; model: random.view.Cancel; Accessible.name: "Cancel" }
        PrimaryButton { Layout.fillWidth: true; Layout.preferredWidth: 1; model: random.view.Playbutton; Accessible.name: "Play now" }
        PrimaryButton {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            visible: random.view.CountDownObjs.visible && random.view.PlayNow.visible
            model: random.view.PlayNow
            Accessible.name: "Play"
        }
        SecondaryButton { Layout.fillWidth: true; visible: !random.compact; model: random.view.Cancel; Accessible.name: "Cancel" }
    }
}
