import QtQuick

// The root of an in-game HUD: it fills the screen inside the safe area and lets touches through to the
// game. The panel's widgets are `view`. The top band, where the score and the clock stand, is shaded
// over the world from the screen's edge, so that what moves through the world passes under the HUD.
Item {
    id: hudRoot
    property var view: null
    property bool shaded: true
    readonly property bool landscape: width > height
    anchors.fill: parent
    anchors.topMargin: Theme.safeTop + Theme.unit
    anchors.bottomMargin: Theme.safeBottom + Theme.unit
    anchors.leftMargin: Theme.safeLeft + Theme.gap
    anchors.rightMargin: Theme.safeRight + Theme.gap

    Rectangle {
        z: -1
        visible: hudRoot.shaded
        x: -hudRoot.anchors.leftMargin
        y: -hudRoot.anchors.topMargin
        width: hudRoot.width + hudRoot.anchors.leftMargin + hudRoot.anchors.rightMargin
        height: Theme.safeTop + Theme.hudBand
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.hudShade }
            GradientStop { position: 0.75; color: Qt.rgba(Theme.hudShade.r, Theme.hudShade.g, Theme.hudShade.b, Theme.hudShade.a * 0.55) }
            GradientStop { position: 1; color: "transparent" }
        }
    }
}
