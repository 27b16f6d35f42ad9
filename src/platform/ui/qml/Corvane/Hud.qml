import QtQuick

// The root of an in-game HUD: it fills the screen inside the safe area and lets touches through to the
// game. The panel's widgets are `view`.
Item {
    property var view: null
    readonly property bool landscape: width > height
    anchors.fill: parent
    anchors.topMargin: Theme.safeTop + Theme.unit
    anchors.bottomMargin: Theme.safeBottom + Theme.unit
    anchors.leftMargin: Theme.safeLeft + Theme.gap
    anchors.rightMargin: Theme.safeRight + Theme.gap
}
