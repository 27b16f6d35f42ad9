import QtQuick
import QtQuick.Layouts
import QtQuick.Window

// The buttons at the foot of a screen: one above the other upright; side by side on a turned phone,
// where height is short, with the first (the main action) on the right. In a column beside the content
// (a screen's actions on a turned phone), too narrow for two captions, they stay one above the other.
GridLayout {
    id: actions
    // What the buttons need side by side, each with its whole caption.
    readonly property real rowWidth: {
        let needed = columnSpacing * Math.max(0, visibleChildren.length - 1)
        for (let i = 0; i < visibleChildren.length; ++i)
            needed += visibleChildren[i].implicitWidth
        return needed
    }
    readonly property bool turned: Window.width > Window.height && width >= rowWidth

    Layout.fillWidth: true
    columns: turned ? Math.max(1, visibleChildren.length) : 1
    layoutDirection: turned ? Qt.RightToLeft : Qt.LeftToRight
    columnSpacing: Theme.gap
    rowSpacing: Theme.unit * 1.5
}
