import QtQuick
import QtQuick.Layouts
import QtQuick.Window

// The buttons at the foot of a screen: one above the other upright; side by side on a turned phone,
// where height is short, with the first (the main action) on the right.
GridLayout {
    readonly property bool turned: Window.width > Window.height

    Layout.fillWidth: true
    columns: turned ? Math.max(1, visibleChildren.length) : 1
    layoutDirection: turned ? Qt.RightToLeft : Qt.LeftToRight
    columnSpacing: Theme.gap
    rowSpacing: Theme.unit * 1.5
}
