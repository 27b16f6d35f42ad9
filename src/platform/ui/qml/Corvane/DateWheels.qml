import QtQuick
import QtQuick.Layouts

// Year, month and day wheels side by side, drawn from a panel with the lists YearWheel, MonthWheel and
// DayWheel and the drag areas YearDrag, MonthDrag and DayDrag. A finger drags and flings each wheel, a
// mouse wheel turns it; the controller keeps the rows, this only places them. It sits in a layout
// (a card's column) as one item and lays its own row out inside itself.
Item {
    id: root

    property var view: null
    // Shares of the width, so that each wheel holds its widest label ("September", "28").
    property var shares: [3, 4, 2]
    readonly property int rowsShown: 3

    Layout.fillWidth: true
    implicitWidth: 280
    implicitHeight: rowsShown * Theme.controlHeight

    RowLayout {
        id: wheels
        anchors.fill: parent
        spacing: Theme.gap

        Repeater {
            model: root.view ? [
                { rows: root.view.YearWheel, drag: root.view.YearDrag, share: root.shares[0] },
                { rows: root.view.MonthWheel, drag: root.view.MonthDrag, share: root.shares[1] },
                { rows: root.view.DayWheel, drag: root.view.DayDrag, share: root.shares[2] }
            ] : []
            delegate: Item {
                id: wheel
                required property var modelData
                readonly property real rowHeight: height / root.rowsShown
                readonly property real totalShare: root.shares[0] + root.shares[1] + root.shares[2]
                Layout.fillHeight: true
                Layout.preferredWidth: (wheels.width - 2 * wheels.spacing) * modelData.share / totalShare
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
                        // Rows fade towards the edges, as on a turning drum.
                        opacity: Math.max(0.25, 1 - Math.abs(row.offset.value) * 0.45)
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
