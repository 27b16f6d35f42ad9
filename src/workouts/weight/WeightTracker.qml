import QtQuick
import QtQuick.Layouts
import Corvane

// The weight tracker: the summary, one page of the graph with its ten rows and six dates, and the
// sheet with the wheel of weights that the record button raises.
Item {
    id: root

    property var view: null
    anchors.fill: parent
    // The graph's drawing area, in its own units from the bottom-left corner.
    readonly property real areaWidth: 800
    readonly property real areaHeight: 820
    readonly property var rowPositions: [40, 120, 200, 280, 360, 450, 530, 610, 700, 780]
    readonly property var columnPositions: [64, 200, 330, 460, 600, 730]

    component Stat: ColumnLayout {
        id: stat
        property string caption
        property string value
        property string detail
        property color valueColor: Theme.text
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 2
        Accessible.role: Accessible.StaticText
        Accessible.name: caption + " " + value
        Label { Layout.fillWidth: true; role: "caption"; muted: true; text: stat.caption; maximumLineCount: 1; elide: Text.ElideRight }
        Item {
            Layout.fillWidth: true
            implicitHeight: valueSize.implicitHeight
            Label { id: valueSize; visible: false; role: "heading"; text: "0" }
            Label {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                role: "heading"
                tabular: true
                fitWords: true
                text: stat.value
                color: stat.valueColor
                maximumLineCount: 1
            }
        }
        Label { Layout.fillWidth: true; role: "caption"; muted: true; text: stat.detail; maximumLineCount: 1; elide: Text.ElideRight }
    }

    Screen {
        id: screen
        view: root.view
        title: "Weight Tracker"
        backModel: root.view ? root.view.BackButton : null

        // The start, the change since then and the latest entry.
        Card {
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.gap
                Stat {
                    caption: "Start, lb"
                    value: root.view ? root.view.StartWeightText.text : ""
                    detail: root.view ? root.view.WeightStartDate.text : ""
                }
                Stat {
                    caption: root.view ? root.view.PoundsText.text : ""
                    value: root.view ? root.view.LossWeightText.text : ""
                    detail: "in total"
                    valueColor: root.view && root.view.PoundsText.text === "Pounds Gain" ? Theme.danger : Theme.text
                }
            }
            Label {
                Layout.fillWidth: true
                role: "caption"
                muted: true
                // The sample page before the first weigh-in names no weigh-in of its own.
                text: !root.view ? "" : root.view.MonthText.text.trim() === "" ? "No weigh-in yet: the page shows an example"
                                                                               : "Latest weigh-in  " + root.view.WeightEndDate.text
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        // One page: months in the heading, rows on the left, pounds lost on the right, dates below.
        Card {
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.unit
                IconButton { model: root.view ? root.view.PreviousButton : null; iconName: "chevron-left"; label: "Previous page"; flat: true; opacity: enabled ? 1 : 0.3 }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    role: "label"
                    fitWords: true
                    text: root.view && root.view.MonthText.text.trim() !== "" ? root.view.MonthText.text : "YOUR FIRST WEEKS"
                    maximumLineCount: 1
                }
                IconButton { model: root.view ? root.view.NextButton : null; iconName: "chevron-right"; label: "Next page"; flat: true; opacity: enabled ? 1 : 0.3 }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 0
                Label { Layout.preferredWidth: 52; role: "caption"; muted: true; text: "lb" }
                Item { Layout.fillWidth: true }
                Label { Layout.preferredWidth: 44; role: "caption"; muted: true; text: "lost"; horizontalAlignment: Text.AlignRight }
            }
            Item {
                id: chart
                Layout.fillWidth: true
                implicitHeight: plot.height + dates.height
                readonly property real sideLeft: 52
                readonly property real sideRight: 44
                readonly property real plotWidth: width - sideLeft - sideRight
                readonly property real scale: plotWidth / root.areaWidth
                function px(x) { return sideLeft + x * scale }
                function py(y) { return plot.height - y * scale }

                Rectangle {
                    id: plot
                    x: chart.sideLeft
                    width: chart.plotWidth
                    height: root.areaHeight * chart.scale
                    radius: Theme.radiusSmall
                    // A well sunk into the card, so the accent line reads as the one bright thing on it.
                    color: Theme.background
                    Accessible.role: Accessible.Chart
                    Accessible.name: "Weight graph"
                }
                // The ten rows, top to bottom, each with its line across the plot.
                Repeater {
                    model: root.view ? root.view.WeightRows.rows : []
                    delegate: Item {
                        required property var row
                        required property int index
                        readonly property real rowY: chart.py(root.rowPositions[9 - index])
                        Rectangle { x: chart.sideLeft + 6; y: rowY; width: chart.plotWidth - 12; height: 1; color: Theme.divider }
                        Label {
                            x: 0; width: chart.sideLeft - 6
                            y: rowY - height / 2
                            role: "caption"; tabular: true; horizontalAlignment: Text.AlignRight
                            model: row.weight
                            maximumLineCount: 1
                        }
                        Label {
                            x: chart.width - chart.sideRight + 4; width: chart.sideRight - 4
                            y: rowY - height / 2
                            role: "caption"; tabular: true; muted: true; horizontalAlignment: Text.AlignRight
                            model: row.loss
                            maximumLineCount: 1
                        }
                    }
                }
                Repeater {
                    model: root.view ? root.view.GraphLines.rows : []
                    delegate: Rectangle {
                        required property var row
                        visible: row.at.visible
                        width: row.span.width * chart.scale
                        height: 3
                        radius: 1.5
                        color: Theme.accent
                        x: chart.px(row.at.width) - width / 2
                        y: chart.py(row.at.height) - height / 2
                        // The angle is counted anticlockwise with y up; the screen turns clockwise.
                        rotation: -row.span.height
                    }
                }
                Repeater {
                    model: root.view ? root.view.GraphDots.rows : []
                    delegate: Rectangle {
                        required property var row
                        visible: row.at.visible
                        width: Math.max(14, 11 * chart.scale)
                        height: width
                        radius: width / 2
                        readonly property bool gain: Qt.colorEqual(row.at.tint, "red")
                        // A gain is the danger colour, any other weigh-in the accent; the rim of the
                        // well's colour sets each point off the line it sits on.
                        color: gain ? Theme.danger : Theme.accent
                        border.width: 3
                        border.color: Theme.background
                        x: chart.px(row.at.width) - width / 2
                        y: chart.py(row.at.height) - height / 2
                        Accessible.role: Accessible.StaticText
                        Accessible.name: gain ? "Gain" : "Point"
                    }
                }
                Item {
                    id: dates
                    y: plot.height + Theme.unit
                    width: chart.width
                    height: 20
                    Repeater {
                        model: root.view ? root.view.DateTexts.rows : []
                        delegate: Label {
                            required property var row
                            required property int index
                            width: 48
                            x: chart.px(root.columnPositions[index]) - width / 2
                            horizontalAlignment: Text.AlignHCenter
                            role: "caption"; tabular: true; muted: true
                            // Six dates share the plot's width; on a narrow phone they shrink to fit.
                            font.pixelSize: Math.max(9, Math.min(Theme.caption, Math.floor(chart.plotWidth / 6 / 3.3)))
                            model: row.label
                            maximumLineCount: 1
                        }
                    }
                }
            }
        }

        SecondaryButton { Layout.fillWidth: true; model: root.view ? root.view.CalendarButton : null; text: "Habit calendar" }

        footer: PrimaryButton { Layout.fillWidth: true; model: root.view ? root.view.RecordButton : null }
    }

    // The sheet with the wheel: the screen dims, the card rises from the bottom.
    Item {
        id: sheet
        anchors.fill: parent
        visible: root.view ? root.view.WeightSheet.visible : false
        // A turned phone has the height of three rows of the wheel, not five, and closer margins, so
        // that the title and its close button stay on the screen above the wheel.
        readonly property bool compact: height < Theme.shortHeight
        readonly property int pad: compact ? Theme.gap : Theme.margin

        Rectangle { anchors.fill: parent; color: Theme.scrim }
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
        Rectangle {
            anchors.bottom: parent.bottom
            // Clear of the menu's tab bar, which stays drawn over the screens.
            anchors.bottomMargin: Theme.tabBarInset + Theme.safeBottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, Theme.contentMaxWidth)
            height: sheetColumn.implicitHeight + 2 * sheet.pad
            radius: Theme.radius
            color: Theme.card
            ColumnLayout {
                id: sheetColumn
                anchors.fill: parent
                anchors.margins: sheet.pad
                spacing: sheet.compact ? Theme.unit : Theme.gap
                RowLayout {
                    Layout.fillWidth: true
                    Label { Layout.fillWidth: true; role: "heading"; text: "Today's weight" }
                    IconButton { model: root.view ? root.view.CloseSheetButton : null; iconName: "x-lg"; label: "Close"; flat: true }
                }
                Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Flick the wheel to your weight in pounds." }
                Item {
                    id: wheel
                    Layout.fillWidth: true
                    readonly property int rowsShown: sheet.compact ? 3 : 5
                    readonly property real rowHeight: 48
                    implicitHeight: rowsShown * rowHeight
                    clip: true
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: wheel.rowHeight
                        radius: Theme.radiusSmall
                        color: Theme.cardRaised
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.gap
                        role: "label"; muted: true; text: "lb"
                    }
                    Repeater {
                        model: root.view ? root.view.WeightWheel.rows : []
                        delegate: Label {
                            required property var row
                            readonly property bool large: row.label.animationState === "large"
                            width: wheel.width
                            height: wheel.rowHeight
                            y: wheel.height / 2 - height / 2 - row.offset.value * wheel.rowHeight
                            opacity: Math.max(0.2, 1 - Math.abs(row.offset.value) * 0.3)
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            tabular: true
                            role: "heading"
                            font.pixelSize: large ? 30 : 24
                            font.weight: large ? Font.Black : Font.Normal
                            model: row.label
                            color: row.label.tint
                        }
                    }
                    DragSurface {
                        anchors.fill: parent
                        model: root.view ? root.view.WeightDrag : null
                        Accessible.name: "Weight wheel"
                    }
                }
                PrimaryButton {
                    Layout.fillWidth: true
                    implicitHeight: sheet.compact ? Theme.touch : Theme.controlHeight
                    model: root.view ? root.view.DoneButton : null
                }
            }
        }
    }
}
