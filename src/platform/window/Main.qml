import QtQuick

// The window's one root: the world that the cameras see, and over it the panels of the screens, the
// dialogs and the game HUDs. The renderer fills the world layer; the widget adapter fills the panel layer.
// Where neither draws, the window's own clear colour (the menus' background) shows: a rectangle of it
// here would be drawn under every full-screen view for nothing, in a pass and a shader program of its own.
Item {
    id: root

    width: 844
    height: 390

    Item {
        id: worldLayer

        objectName: "worldLayer"
        anchors.fill: parent
    }

    Item {
        id: panelLayer

        objectName: "panelLayer"
        anchors.fill: parent
    }
}
