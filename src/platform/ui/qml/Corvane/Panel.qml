import QtQuick

// The root of a layout that is not a full screen: overlays, banners, dialogs' contents. It fills the
// screen and draws nothing of its own. The panel's widgets are `view`.
Item {
    property var view: null
    readonly property bool landscape: width > height
    anchors.fill: parent
}
