import QtQuick

// The root of an in-game HUD: it fills the screen inside the safe area and lets touches through to the
// game. The panel's widgets are `view`. The top band, where the score and the clock stand, is shaded
// over the world from the screen's edge, so that what moves through the world passes under the HUD.
// The band is shaded once, by the lowest HUD on show: a gauge, a prompt or a game's extras laid over
// the HUD would otherwise shade it again over the score and the clock, and dim them.
Item {
    id: hudRoot
    property var view: null
    property bool shaded: true
    readonly property bool landscape: width > height
    readonly property bool shadesBand: shaded && visible
    // The band's lower edge, in the HUD's own coordinates: a prompt that stands in the middle of the
    // play keeps its top no higher, so that it never covers the score or the clock on a low screen.
    readonly property real playTop: Theme.hudBand - Theme.unit
    // Whether a HUD in a panel frame under this one (among the same frames) shades the band.
    readonly property bool shadedBelow: {
        const frame = hudRoot.parent
        const layer = frame ? frame.parent : null
        if (!layer) return false
        const frames = layer.children
        const own = Array.prototype.indexOf.call(frames, frame)
        for (let i = 0; i < frames.length; ++i) {
            const other = frames[i]
            if (i === own || !other.visible) continue
            if (other.z > frame.z || (other.z === frame.z && i > own)) continue
            const items = other.children
            for (let j = 0; j < items.length; ++j)
                if (items[j] !== hudRoot && items[j].shadesBand === true) return true
        }
        return false
    }
    // The room the levelling note takes at the foot while it shows, eased in and out.
    property real noteLift: Theme.noteInset
    Behavior on noteLift { NumberAnimation { duration: Theme.slow; easing.type: Easing.OutCubic } }
    anchors.fill: parent
    anchors.topMargin: Theme.safeTop + Theme.unit
    anchors.bottomMargin: Theme.safeBottom + Theme.unit + noteLift
    anchors.leftMargin: Theme.safeLeft + Theme.gap
    anchors.rightMargin: Theme.safeRight + Theme.gap

    Rectangle {
        z: -1
        visible: hudRoot.shaded && !hudRoot.shadedBelow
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
