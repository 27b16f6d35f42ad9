import QtQuick

// The window's one root: the world that the cameras see, and over it the panels of the screens, the
// dialogs and the game HUDs. The renderer fills the world layer; the widget adapter fills the panel layer.
Item {
    id: root

    width: 844
    height: 390

    Rectangle {
        anchors.fill: parent
        color: "#0e1420"
    }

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
