import QtQuick
import QtQuick.Layouts
import Corvane

// A game picked at random: Play Now for an endurance run, or a count-down time with its daily step-up.
Dialog {
    id: random

    title: "Random game"
    // A turned phone has no room for the message beside the time fields; the choice explains itself.
    message: countingDown && random.compact ? "" : "We pick the game. Hold the plank as long as you can, or set a time to beat."
    readonly property bool countingDown: random.view.CountDownObjs.visible
    // The time fields need the room of the icon on a small phone.
    icon: countingDown ? "" : "shuffle"

    Segmented { Layout.fillWidth: true; fill: Theme.cardRaised; models: [random.view.Endurance, random.view.Countdown] }
    Label {
        Layout.fillWidth: true
        model: random.view.OfflineNote
        role: "caption"
        muted: true
        horizontalAlignment: Text.AlignHCenter
    }
    // The time over the step-up.
    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.unit
        visible: random.countingDown && !random.compact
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
    // On a turned phone the time and the step-up stand side by side, the step-up's switch after its
    // fields, so that the card fits without scrolling.
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        visible: random.countingDown && random.compact
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            spacing: Theme.unit
            TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: random.view.setCountMinuteInputField; label: "Minutes" }
            TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: random.view.setCountSecondInputField; label: "Seconds" }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            spacing: Theme.unit
            Label { text: random.view.automaticCountToggle.text; role: "caption"; muted: true; font.weight: Font.DemiBold }
            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: Theme.controlHeight
                spacing: Theme.unit
                TextField {
                    Layout.fillWidth: true
                    visible: random.view.automaticCountToggle.checked
                    fill: Theme.cardRaised
                    model: random.view.automaticCountMinuteInputField
                    accessibleName: "Step-up minutes"
                }
                TextField {
                    Layout.fillWidth: true
                    visible: random.view.automaticCountToggle.checked
                    fill: Theme.cardRaised
                    model: random.view.automaticCountSecondInputField
                    accessibleName: "Step-up seconds"
                }
                Toggle { model: random.view.automaticCountToggle }
                Item { Layout.fillWidth: !random.view.automaticCountToggle.checked }
            }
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
