import QtQuick
import QtQuick.Layouts
import Corvane

// A month of day cells in whole weeks, Sunday first, with the month's name between its arrows. Each
// cell shows its day and either a ring of the five levels with the health hack in the centre, or one
// habit's mark; a tap goes to the cell's button.
ColumnLayout {
    id: grid

    property var view: null
    // Cells are sized from the card that holds the grid, never from the grid's own width: the grid's
    // width follows its cells, so a cell taken from it would keep the size of a wider screen after the
    // phone is turned back.
    // The cells touch, each a whole seventh, so that a day is as large a target as the width allows.
    readonly property real cell: Math.max(24, Math.floor((parent ? parent.width : 0) / 7))

    Layout.fillWidth: true
    spacing: Theme.unit

    RowLayout {
        Layout.fillWidth: true
        IconButton { model: grid.view.PrevMonthButton; iconName: "chevron-left"; label: "Previous month"; flat: true }
        Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; role: "label"; model: grid.view.MonthText; font.letterSpacing: 1 }
        IconButton { model: grid.view.NextMonthButton; iconName: "chevron-right"; label: "Next month"; flat: true }
    }
    Grid {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 7 * grid.cell
        Layout.preferredHeight: implicitHeight
        columns: 7
        columnSpacing: 0
        rowSpacing: 0
        Repeater {
            model: ["S", "M", "T", "W", "T", "F", "S"]
            delegate: Label {
                required property var modelData
                width: grid.cell
                horizontalAlignment: Text.AlignHCenter
                role: "caption"
                muted: true
                text: modelData
            }
        }
        Repeater {
            model: grid.view.DaysParent.rows
            delegate: Item {
                id: day
                required property var row
                readonly property var arcs: [row.Arc0, row.Arc1, row.Arc2, row.Arc3, row.Arc4]
                readonly property string colours: arcs.map(a => a.tint.toString()).join(",") + row.HabitCalendarObj.visible + row.HackCenter.tint
                width: grid.cell
                height: grid.cell
                Accessible.role: Accessible.Button
                // The days of the months before and after are named apart from the shown month's.
                Accessible.name: "Day " + row.DateLabel.text + (row.DateLabel.alpha < 1 ? " of another month" : "")
                onColoursChanged: ring.requestPaint()
                Canvas {
                    id: ring
                    anchors.fill: parent
                    anchors.margins: 2
                    visible: day.row.HabitCalendarObj.visible
                    onWidthChanged: requestPaint()
                    onVisibleChanged: requestPaint()
                    onPaint: {
                        const ctx = getContext("2d")
                        ctx.reset()
                        if (!day.row.HabitCalendarObj.visible) return
                        const line = Math.max(3, width * 0.09)
                        const r = width / 2 - line / 2 - 1
                        const span = 2 * Math.PI / 5
                        ctx.lineWidth = line
                        for (let i = 0; i < 5; ++i) {
                            ctx.strokeStyle = day.arcs[i].tint
                            ctx.beginPath()
                            ctx.arc(width / 2, height / 2, r, -Math.PI / 2 + i * span + 0.08, -Math.PI / 2 + (i + 1) * span - 0.08)
                            ctx.stroke()
                        }
                        ctx.fillStyle = day.row.HackCenter.tint
                        ctx.beginPath()
                        ctx.arc(width / 2, height / 2, width * 0.1, 0, 2 * Math.PI)
                        ctx.fill()
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 2
                    radius: width / 2
                    visible: day.row.HighlightImage.visible
                    color: day.row.HighlightImage.tint
                    opacity: 0.85
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.verticalCenter: parent.verticalCenter
                    // Between the centre's dot and the ring, clear of both: a figure draws above the middle of its line.
                    anchors.verticalCenterOffset: day.row.HabitCalendarObj.visible ? -grid.cell * 0.15 : 0
                    role: day.row.HabitCalendarObj.visible ? "caption" : "label"
                    opacity: day.row.DateLabel.alpha
                    color: day.row.HighlightImage.visible ? Theme.background : Theme.text
                    font.pixelSize: day.row.HabitCalendarObj.visible ? Math.max(9, grid.cell * 0.22) : Theme.label
                    text: day.row.DateLabel.text
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: day.row.CellButton.click()
                }
            }
        }
    }
}
