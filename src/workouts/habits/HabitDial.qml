import QtQuick
import Corvane

// A day's habit dial: five arcs, one per level habit, each in the colour of its level, the points in
// the middle and a mark at the top when the day's health hack is done. The widgets are named from
// `prefix`: <prefix>Arc0..4, <prefix>Hack and <prefix>Text.
Item {
    id: dial

    property var view: null
    property string prefix: "HabitPoint"
    property real size: 180
    property string caption: ""
    readonly property var arcs: view ? [view[prefix + "Arc0"], view[prefix + "Arc1"], view[prefix + "Arc2"],
                                        view[prefix + "Arc3"], view[prefix + "Arc4"]] : []
    readonly property var hack: view ? view[prefix + "Hack"] : null
    readonly property var points: view ? view[prefix + "Text"] : null
    readonly property string colours: arcs.map(a => a ? a.tint.toString() : "").join(",")

    implicitWidth: size
    implicitHeight: size + (caption ? 22 : 0)
    visible: view && view[prefix] ? view[prefix].visible : true
    Accessible.role: Accessible.Graphic
    Accessible.name: (caption ? caption + ": " : "") + (points ? points.text.replace(/<[^>]*>/g, "").replace("\n", " ") : "")
    onColoursChanged: ring.requestPaint()

    Canvas {
        id: ring
        width: dial.size
        height: dial.size
        anchors.horizontalCenter: parent.horizontalCenter
        onWidthChanged: requestPaint()
        onVisibleChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const line = Math.max(6, dial.size * 0.1)
            const r = width / 2 - line / 2 - 2
            const gap = 0.12
            const span = 2 * Math.PI / 5
            ctx.lineWidth = line
            ctx.lineCap = "round"
            for (let i = 0; i < 5; ++i) {
                const a0 = -Math.PI / 2 + i * span + gap / 2 + 0.06
                const a1 = a0 + span - gap - 0.12
                ctx.strokeStyle = dial.arcs[i] ? dial.arcs[i].tint : Theme.divider
                ctx.beginPath()
                ctx.arc(width / 2, height / 2, r, a0, a1)
                ctx.stroke()
            }
        }
        Text {
            anchors.centerIn: parent
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.StyledText
            color: Theme.text
            font.family: Theme.family
            font.pixelSize: Math.max(11, dial.size * 0.11)
            lineHeight: 0.95
            text: {
                const t = dial.points ? dial.points.text : ""
                return t.replace(/<b>(.*?)<\/b>/, "<b><font size=\"" + (dial.size > 120 ? 7 : 5) + "\">$1</font></b>").replace(/\n/g, "<br>")
            }
        }
        Rectangle {
            visible: dial.hack ? dial.hack.visible : false
            // In the gap at the top of the ring, between the last habit and the first.
            width: Math.max(14, dial.size * 0.15)
            height: width
            radius: width / 2
            color: Theme.accent
            border.color: Theme.background
            border.width: 2
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: Math.max(6, dial.size * 0.1) / 2 + 2 - height / 2
            Icon { anchors.centerIn: parent; name: "lightbulb-fill"; size: parent.width * 0.6; color: Theme.background }
        }
    }
    Label {
        visible: dial.caption !== ""
        anchors.top: ring.bottom
        anchors.topMargin: 4
        anchors.horizontalCenter: parent.horizontalCenter
        role: "caption"
        muted: true
        text: dial.caption
    }
}
