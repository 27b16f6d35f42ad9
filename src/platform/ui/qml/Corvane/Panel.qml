import QtQuick

// The root of a layout that is not a full screen: overlays, banners, dialogs' contents. It fills the
// screen and draws nothing of its own. The panel's widgets are `view`.
Item {
    id: panel
    property var view: null
    // Set by a panel that fills the screen as a screen or a dialog does (a game's own menu, a result):
    // what the window keeps for its pictures goes once it closes, as it does for theirs.
    property bool coversScreen: false
    // Set by a panel that draws a card of its own over the screen (a level's result): under another
    // card on show it waits, unseen, as a dialog does, and shows once that card goes.
    property bool card: false
    readonly property bool waiting: {
        const frame = panel.parent
        return card && frame ? frame.waiting === true : false
    }
    opacity: waiting ? 0 : 1
    readonly property bool landscape: width > height
    anchors.fill: parent
}
