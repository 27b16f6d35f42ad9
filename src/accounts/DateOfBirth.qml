import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "Date of birth"
    backModel: view.BackButton

    Label { Layout.fillWidth: true; muted: true; text: "Turn the wheels to your birthday. Leave them on today to skip it." }

    Card {
        Layout.fillWidth: true
        implicitHeight: 3 * 56 + 2 * Theme.gap

        // The card lays its content out; the wheels share the row inside a plain item of their own.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            RowLayout {
                id: wheels
                anchors.fill: parent
                spacing: Theme.gap

                Repeater {
                    model: [
                        { rows: view.YearWheel, drag: view.YearDrag, share: 3 },
                        { rows: view.MonthWheel, drag: view.MonthDrag, share: 4 },
                        { rows: view.DayWheel, drag: view.DayDrag, share: 2 }
                    ]
                    delegate: Item {
                        id: wheel
                        required property var modelData
                        readonly property real rowHeight: height / 3
                        // Shares of the row, so that each wheel holds its widest label ("September", "28").
                        Layout.fillHeight: true
                        Layout.preferredWidth: (wheels.width - 2 * wheels.spacing) * modelData.share / 9
                        clip: true

                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            height: wheel.rowHeight
                            radius: Theme.radiusSmall
                            color: Theme.cardRaised
                        }
                        Repeater {
                            model: wheel.modelData.rows ? wheel.modelData.rows.rows : []
                            delegate: Label {
                                required property var row
                                width: wheel.width
                                height: wheel.rowHeight
                                y: wheel.height / 2 - height / 2 - row.offset.value * wheel.rowHeight
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                tabular: true
                                role: "heading"
                                model: row.label
                                color: row.label.tint
                            }
                        }
                        DragSurface {
                            anchors.fill: parent
                            model: wheel.modelData.drag
                        }
                    }
                }
            }
        }
    }

    footer: Actions {
        PrimaryButton { Layout.preferredWidth: 1; model: view.NextButton }
        SecondaryButton { Layout.preferredWidth: 1; model: view.SkipButton }
    }
}
