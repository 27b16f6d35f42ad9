import QtQuick

// The root of a layout that is not a full screen: overlays, banners, dialogs' contents. It fills the
// screen and draws nothing of its own. The panel's widgets are `view`.
Item {
    property var view: null
    // Set by a panel that fills the screen as a screen or a dialog does (a game's own menu, a result):
    // what the window keeps for its pictures goes once it closes, as it does for theirs.
    property bool coversScreen: false
    readonly property bool landscape: width > height
    anchors.fill: parent
}
