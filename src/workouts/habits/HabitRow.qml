import QtQuick
import QtQuick.Layouts
import Corvane

// One habit: its icon and name, a slider over five levels (or no and yes) with a marker on the level
// reached and the labels under it. `open` is the row's button to the category, when it has one.
Rectangle {
    id: habit

    required property var row
    property var open: row ? row.CategoryButton : null
    readonly property var icons: ({ "Sleep": "moon-stars-fill", "Water": "droplet-fill", "Strength": "lightning-charge-fill",
                                    "Cardio": "heart-pulse-fill", "Fast": "hourglass-split", "Hack": "lightbulb-fill" })
    readonly property var labels: row ? [row.ItemValuesText0, row.ItemValuesText1, row.ItemValuesText2, row.ItemValuesText3, row.ItemValuesText4] : []
    readonly property var markers: row ? [row.HighlightObjects0, row.HighlightObjects1, row.HighlightObjects2, row.HighlightObjects3, row.HighlightObjects4] : []
    readonly property bool yesNo: row ? !row.ItemValuesText2.visible : false
    readonly property int level: {
        for (let i = 0; i < markers.length; ++i) if (markers[i] && markers[i].visible) return i
        return 0
    }

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 2 * Theme.unit + 4
    radius: Theme.radius
    color: Theme.card

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.unit + 2; leftMargin: Theme.gap; rightMargin: Theme.gap }
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.unit
            Rectangle {
                implicitWidth: 30
                implicitHeight: 30
                radius: 15
                color: habit.level > 0 ? Theme.accent : Theme.cardRaised
                Icon { anchors.centerIn: parent; name: habit.row ? habit.icons[habit.row.ItemTitleText.text] || "circle" : "circle"; size: 16; color: habit.level > 0 ? Theme.accentInk : Theme.textMuted }
            }
            Label { Layout.fillWidth: true; role: "label"; model: habit.row ? habit.row.ItemTitleText : null }
            Label {
                role: "caption"
                muted: true
                text: habit.labels.length ? (habit.yesNo ? (habit.level ? habit.labels[4].text : habit.labels[0].text) : habit.labels[habit.level].text) : ""
            }
            IconButton {
                visible: habit.open !== null && habit.open !== undefined
                model: habit.open
                iconName: "chevron-right"
                label: "More about " + (habit.row ? habit.row.ItemTitleText.text : "")
                flat: true
                implicitWidth: 36
                implicitHeight: 36
            }
        }
        Slider {
            id: slider
            Layout.fillWidth: true
            model: habit.row ? habit.row.ItemSlider : null
            label: habit.row ? habit.row.ItemTitleText.text + " level" : ""
            markers: habit.yesNo ? 0 : 5
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: 16
            Repeater {
                model: habit.labels
                delegate: Label {
                    required property var modelData
                    required property int index
                    readonly property real at: habit.yesNo ? (index === 0 ? 0.25 : 0.75) : [0.05, 0.27, 0.5, 0.72, 0.94][index]
                    visible: modelData ? modelData.visible && modelData.text !== "" : false
                    x: slider.leftPadding + at * slider.availableWidth - width / 2
                    role: "caption"
                    muted: habit.markers[habit.yesNo ? (index === 0 ? 0 : 4) : index] ? !habit.markers[habit.yesNo ? (index === 0 ? 0 : 4) : index].visible : true
                    font.weight: muted ? Font.Normal : Font.Bold
                    text: modelData ? modelData.text : ""
                    wrapMode: Text.NoWrap
                }
            }
        }
    }
}
