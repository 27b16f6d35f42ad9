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
                radius: Theme.radiusSmall
                visible: modelData.visible
                color: modelData.checked ? Theme.accent : area.pressed ? Theme.cardPressed : "transparent"
                Behavior on color { ColorAnimation { duration: Theme.normal } }
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.text
                Accessible.checkable: true
                Accessible.checked: modelData.checked
                // A long choice ("Prefer not to say") takes two lines, or shrinks, rather than spill out of it.
                Label {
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
