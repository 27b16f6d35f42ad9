import QtQuick
import QtQuick.Layouts
import Corvane

// The habit calendar: today's dial with the weekly entries, the month of rings, and the share card laid
// out in the middle of the screen, where it is captured from.
Item {
    id: root
    property var view: null
    anchors.fill: parent

    Screen {
        id: screen
        view: root.view
        title: "Calendar"
        backModel: view.BackButton

        Card {
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.gap
                HabitDial { view: root.view; prefix: "HabitPoint"; size: Math.min(132, screen.width * 0.32) }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.unit
                    Label { Layout.fillWidth: true; role: "label"; maximumLineCount: 1; model: view.DateText }
                    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Today's Tovrel Score" }
                    RowLayout {
                        spacing: Theme.unit
                        Repeater {
                            model: [{ "button": view.MicroWorkoutButton, "glow": view.StrengthHighlight, "icon": "lightning-charge-fill" },
                                    { "button": view.HealthHackButton, "glow": view.HackHighlight, "icon": "lightbulb-fill" }]
                            delegate: Item {
                                required property var modelData
                                implicitWidth: 48
                                implicitHeight: 48
                                Rectangle {
                                    id: glow
                                    anchors.centerIn: parent
                                    width: 48; height: 48; radius: 24
                                    color: Theme.accent
                                    opacity: 0
                                    SequentialAnimation on scale {
                                        running: modelData.glow.animationState === "pulse"
                                        loops: Animation.Infinite
                                        NumberAnimation { from: 0.8; to: 1.25; duration: 700; easing.type: Easing.OutQuad }
                                        NumberAnimation { from: 1.25; to: 0.8; duration: 700; easing.type: Easing.InQuad }
                                    }
                                    states: State { when: modelData.glow.animationState === "pulse"; PropertyChanges { target: glow; opacity: 0.35 } }
                                }
                                IconButton {
                                    anchors.centerIn: parent
                                    model: modelData.button
                                    iconName: modelData.icon
                                    label: modelData.button.text
                                }
                            }
                        }
                    }
                    // On a line of its own: beside the two buttons it runs out of the card on a phone.
                    Badge { visible: view.WeightNotification.visible; text: "Weigh in"; danger: true }
                }
            }
        }

        Card {
            padding: Theme.unit
            MonthGrid { view: root.view }
        }

        footer: RowLayout {
            Layout.fillWidth: true
            spacing: Theme.unit
            SecondaryButton { Layout.fillWidth: true; model: view.WeightButton }
            PrimaryButton { Layout.fillWidth: true; model: view.ShareButton }
        }
    }

    // The share card, centred on the screen.
    Rectangle {
        anchors.fill: parent
        visible: view.FbPanel.visible
        color: Theme.scrim
        MouseArea { anchors.fill: parent }
        Rectangle {
            id: card
            anchors.centerIn: parent
            width: view.SharePanelRectT.width
            height: view.SharePanelRectT.height
            radius: Theme.radius
            color: Theme.card
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.cardRaised }
                GradientStop { position: 1; color: Theme.background }
            }
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: Theme.margin
                spacing: Theme.unit
                Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; role: "title"; text: "My Tovrel day" }
                Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; role: "label"; muted: true; model: view.ShareDateText }
                Item { Layout.fillHeight: true }
                HabitDial {
                    view: root.view
                    prefix: "ShareHabitPoint"
                    size: Math.min(card.width * 0.7, card.height * 0.5)
                    Layout.alignment: Qt.AlignHCenter
                }
                Item { Layout.fillHeight: true }
                Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; role: "caption"; muted: true; text: "Sleep · Water · Strength · Cardio · Fasting · Habit hack" }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.unit
                    SecondaryButton { Layout.fillWidth: true; model: view.ShareCardCloseButton }
                    PrimaryButton { Layout.fillWidth: true; model: view.ShareCardShareButton }
                }
            }
        }
    }
}
