import QtQuick
import QtQuick.Layouts
import Corvane

// The first run, one panel at a time: a greeting, the six habits to try, the dial, the calendar, the
// weight tracker and the day's score; then the starting weight.
Screen {
    id: screen
    title: "Welcome"

    readonly property var panels: [view.Panel0, view.Panel1, view.Panel2, view.Panel3, view.Panel4, view.Panel5, view.Panel6]
    readonly property int shown: {
        for (let i = 0; i < panels.length; ++i) if (panels[i].visible) return i
        return -1
    }
    readonly property var texts: [
        { "icon": "stars", "title": "", "body": "This is your Tovrel habit tracker. Six small habits a day build a strong core: sleep, water, strength, cardio, fasting and a habit hack." },
        { "icon": "sliders", "title": "Your six habits", "body": "Slide each habit to what you did today. Try it now — these practice values are not saved to your days." },
        { "icon": "bullseye", "title": "Your daily score", "body": "Each habit adds up to 20 points and the hack adds 20: a perfect day scores 120. The dial shows each habit in its colour, red to green." },
        { "icon": "graph-up-arrow", "title": "Previous and best", "body": "Beside today's dial you see your previous day and your best day, so you always know what to beat." },
        { "icon": "calendar3", "title": "Calendar", "body": "Every day of the month shows a ring of your habits. Tap a past day to fix what you missed." },
        { "icon": "speedometer2", "title": "Weight tracker", "body": "Record your weight once a week and watch the line move. A badge reminds you when a week has passed." },
        { "icon": "trophy", "title": "Ready?", "body": "Here is the score of the habits you just tried. Next, tell us where you start." }
    ]

    // The panel: its picture in a lit circle, its words under it and the dots of the seven panels.
    Card {
        visible: screen.shown >= 0
        padding: Theme.margin
        spacing: Theme.gap
        // Left out on a turned phone, where the words must show without scrolling.
        Item {
            Layout.alignment: Qt.AlignHCenter
            visible: !screen.landscape || screen.height >= 560
            implicitWidth: 112
            implicitHeight: 112
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Theme.accent
                opacity: 0.12
            }
            Rectangle {
                anchors.centerIn: parent
                width: 80
                height: 80
                radius: 40
                color: Theme.cardRaised
                border.width: 2
                border.color: Theme.accent
                Icon {
                    anchors.centerIn: parent
                    name: screen.shown >= 0 ? screen.texts[screen.shown].icon : ""
                    size: 40
                    color: Theme.accent
                }
            }
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            role: "title"
            visible: screen.shown === 0
            model: view.UserNameText
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            role: "title"
            visible: screen.shown > 0
            text: screen.shown >= 0 ? screen.texts[screen.shown].title : ""
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            role: "body"
            muted: true
            text: screen.shown >= 0 ? screen.texts[screen.shown].body : ""
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.unit
            spacing: Theme.unit
            Repeater {
                model: 7
                // Sized through its implicit width, which the row follows: a width set on an item
                // of a layout is not laid out again, and left the first page's dot long and apart.
                delegate: Rectangle {
                    required property int index
                    implicitWidth: index === screen.shown ? 24 : 8
                    implicitHeight: 8
                    radius: 4
                    color: index === screen.shown ? Theme.accent : index < screen.shown ? Theme.textFaint : Theme.divider
                    Behavior on implicitWidth { NumberAnimation { duration: Theme.normal; easing.type: Easing.OutCubic } }
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: screen.shown === 1
        spacing: Theme.unit
        Repeater {
            model: view.CategoryItems.rows
            delegate: HabitRow {}
        }
    }

    HabitDial {
        Layout.alignment: Qt.AlignHCenter
        visible: screen.shown === 2 || screen.shown === 6
        view: screen.view
        prefix: "HabitPoint"
        size: Math.min(220, screen.width * 0.55)
    }

    SecondaryButton { Layout.fillWidth: true; visible: screen.shown === 4; model: view.CalendarButton }
    SecondaryButton { Layout.fillWidth: true; visible: screen.shown === 5; model: view.WeightButton }

    Card {
        visible: view.SetWeightScreen.visible
        Label { Layout.fillWidth: true; role: "heading"; text: "Your starting weight" }
        Label { Layout.fillWidth: true; role: "body"; muted: true; text: "In pounds, between 50 and 300. You can update it any time." }
        TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: view.WeightInputField; label: "Weight (lb)" }
        Label { Layout.fillWidth: true; role: "caption"; color: Theme.danger; visible: text !== ""; model: view.WeightMessage }
        SecondaryButton { Layout.fillWidth: true; model: view.RecordButton }
        GridLayout {
            Layout.fillWidth: true
            visible: view.StartWeightText.text !== ""
            columns: 2
            Label { role: "caption"; muted: true; text: "Started " + view.WeightStartDate.text }
            Label { role: "label"; tabular: true; text: view.StartWeightText.text + " lb"; Layout.alignment: Qt.AlignRight }
            Label { role: "caption"; muted: true; text: "Latest " + view.WeightEndDate.text }
            Label { role: "label"; tabular: true; text: "Change " + view.LossWeightText.text + " lb"; Layout.alignment: Qt.AlignRight }
        }
    }

    footer: PrimaryButton { Layout.fillWidth: true; model: view.NextButton }
}
