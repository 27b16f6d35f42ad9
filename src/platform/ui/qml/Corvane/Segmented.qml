import QtQuick
import QtQuick.Layouts

// A row of segments, one per Toggle widget of a group; the one that is on is lit.
Rectangle {
    id: bar

    // Toggle widgets, e.g. [view.Day, view.Week, view.Month].
    property var models: []
    // The track's colour: raise it on a card (a dialog) so that the unlit segments keep their frame.
    property color fill: Theme.card

    // Whether every choice fits on one line in an equal share of the row; and, where one does not,
    // whether they all fit once the long ones take the room they need. A row that is short even so
    // (five periods on a small phone) sets every choice a little smaller, down to the caption's size,
    // so that each still takes one line rather than two.
    readonly property var fit: {
        let needed = 0, widest = 0, shown = 0
        for (const model of models) {
            if (!model.visible)
                continue
            const words = segmentFont.advanceWidth(model.text)
            needed += words
            widest = Math.max(widest, words)
            shown += 1
        }
        const room = width - 8 - 4 * Math.max(0, shown - 1)
        if (needed + shown * roomyPadding <= room || needed <= 0)
            return { "equal": (widest + roomyPadding) * shown <= room, "words": true, "size": Theme.label, "padding": roomyPadding }
        const size = Math.max(Theme.caption, Math.min(Theme.label, Math.floor(Theme.label * (room - shown * tightPadding) / needed)))
        return { "equal": false, "words": needed * size / Theme.label + shown * tightPadding <= room, "size": size, "padding": tightPadding }
    }
    // The room beside a choice's words: the label's margins and a pixel or two over, since a line
    // that fills its width to the pixel may still be broken; less where the row is short.
    readonly property int roomyPadding: 14
    readonly property int tightPadding: 10

    Layout.fillWidth: true
    implicitHeight: Theme.touch + Theme.unit

    FontMetrics {
        id: segmentFont
        font.family: Theme.family
        font.pixelSize: Theme.label
        font.weight: Font.Bold
    }
    // The same at the size the row sets its choices in.
    FontMetrics {
        id: fittedFont
        font.family: Theme.family
        font.pixelSize: bar.fit.size
        font.weight: Font.Bold
    }
    radius: Theme.radius
    color: fill

    RowLayout {
        anchors { fill: parent; margins: 4 }
        spacing: 4
        Repeater {
            model: bar.models
            delegate: Rectangle {
                id: segment
                required property var modelData
                Layout.fillWidth: true
                Layout.fillHeight: true
                // Segments share the row equally, but a long choice ("Prefer not to say") takes the
                // room its words need on one line, from the shorter ones, where the row has it.
                Layout.preferredWidth: 1
                Layout.minimumWidth: !bar.fit.equal && bar.fit.words ? Math.ceil(words.advanceWidth) + bar.fit.padding : 0
                radius: Theme.radiusSmall
                visible: modelData.visible
                color: modelData.checked ? Theme.accent : area.pressed ? Theme.cardPressed : "transparent"
                Behavior on color { ColorAnimation { duration: Theme.normal } }
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.text
                Accessible.checkable: true
                Accessible.checked: modelData.checked
                TextMetrics {
                    id: words
                    font: fittedFont.font
                    text: segment.modelData.text
                }
                // Where even that room is short, it takes two lines, or shrinks, rather than spill out.
                Label {
                    id: choice
                    anchors { fill: parent; leftMargin: bar.fit.padding / 2 - 1; rightMargin: bar.fit.padding / 2 - 1 }
                    text: segment.modelData.text
                    role: "label"
                    font.pixelSize: bar.fit.size
                    font.weight: Font.Bold
                    color: segment.modelData.checked ? Theme.accentInk : Theme.textMuted
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    lineHeight: 1.0
                    elide: Text.ElideNone
                    fontSizeMode: Text.Fit
                    minimumPixelSize: Theme.caption
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    onClicked: segment.modelData.click()
                }
            }
        }
    }
}
