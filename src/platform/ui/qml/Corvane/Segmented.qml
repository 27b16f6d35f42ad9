import QtQuick
import QtQuick.Layouts

// A row of segments, one per Toggle widget of a group; the one that is on is lit.
Rectangle {
    id: bar

    // Toggle widgets, e.g. [view.Day, view.Week, view.Month].
    property var models: []
    // The track's colour: raise it on a card (a dialog) so that the unlit segments keep their frame.
    property color fill: Theme.card

    Layout.fillWidth: true
    implicitHeight: Theme.touch + Theme.unit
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
                Layout.minimumWidth: Math.min(words.advanceWidth + 12, bar.width / 2)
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
                    font: choice.font
                    text: segment.modelData.text
                }
                // Where even that room is short, it takes two lines, or shrinks, rather than spill out.
                Label {
                    id: choice
                    anchors { fill: parent; leftMargin: 6; rightMargin: 6 }
                    text: segment.modelData.text
                    role: "label"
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
