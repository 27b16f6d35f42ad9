import QtQuick
import QtQuick.Layouts

// The rows of a List widget, each drawn by `delegate`, which gets the row's widgets as `row`
// (`required property var row`). While `loading` it shows a spinner; with no rows, its empty state.
// Inside a scrolling screen the list grows with its rows; with `scrolls` it scrolls by itself.
Item {
    id: root

    property var model: null
    property Component delegate: null
    property bool loading: false
    property string emptyTitle: "Nothing here yet"
    property string emptyText: ""
    property string emptyIcon: "inbox"
    property alias spacing: column.spacing
    // Rows side by side, where the list is wide (a tablet); a delegate takes `cellWidth` as its width.
    property int columns: 1
    readonly property real cellWidth: (width - (columns - 1) * column.spacing) / columns
    property bool scrolls: false
    readonly property int count: rows.count

    Layout.fillWidth: true
    Layout.fillHeight: scrolls
    implicitHeight: scrolls ? 320 : (rows.count > 0 ? column.implicitHeight : placeholder.implicitHeight)
    visible: model ? model.visible : true

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight
        interactive: root.scrolls
        clip: root.scrolls
        boundsBehavior: Flickable.StopAtBounds
        visible: rows.count > 0
        onContentYChanged: {
            if (root.model && root.scrolls && contentHeight > height)
                root.model.setScroll(Math.max(0, Math.min(1, contentY / (contentHeight - height))))
        }
        Grid {
            id: column
            width: flick.width
            columns: root.columns
            spacing: Theme.unit
            Repeater {
                id: rows
                model: root.model ? root.model.rows : null
                delegate: root.delegate
            }
            add: Transition {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.normal }
            }
            // A row that is laid out again while it fades in (the columns set as the list takes its
            // width) finishes its fade instead of staying where the fade was cut off.
            move: Transition {
                NumberAnimation { property: "opacity"; to: 1; duration: Theme.normal }
            }
        }
    }

    Item {
        id: placeholder
        anchors.fill: parent
        visible: rows.count === 0
        implicitHeight: root.loading ? 160 : empty.implicitHeight
        Spinner {
            anchors.centerIn: parent
            running: root.loading
            visible: root.loading
        }
        EmptyState {
            id: empty
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
            visible: !root.loading
            icon: root.emptyIcon
            title: root.emptyTitle
            text: root.emptyText
        }
    }
}
