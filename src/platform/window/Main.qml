import QtQuick

// The window's one root: the world that the cameras see, and over it the panels of the screens, the
// dialogs and the game HUDs. The renderer fills the world layer; the widget adapter fills the panel layer.
// Where neither draws, the window's own clear colour (the menus' background) shows. Nothing here paints
// a background of its own: it would be drawn under every full-screen view for nothing, in a pass and a
// shader program of its own, and it would cover a 3D view drawn straight into the window, under every item.
// The root clips to the window, which hides nothing: a list, a card or a picture that clips is drawn with
// a scissor, and each material drawn both inside and outside such a clip would need a pipeline for either
// way, each a shader program of its own in the software driver. Clipped at the root, everything is drawn
// scissored and one pipeline serves both.
Item {
    id: root

    clip: true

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
