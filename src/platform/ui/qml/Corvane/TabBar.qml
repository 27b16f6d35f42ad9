import QtQuick
import QtQuick.Layouts

// The bottom tab bar: one tab per Toggle widget of a group, each with an icon.
Rectangle {
    id: bar

    // Toggle widgets in order, and the icon of each.
    property var models: []
    property var icons: []
    // A Text widget shown as a strip over the tabs while it is visible: why some tabs are greyed.
    property var note: null
    readonly property bool noted: note !== null && note.visible && note.text.length > 0

    // A turned phone has little height to spare: the bar is lower and each label stands beside its icon.
    readonly property bool compact: parent !== null && parent.width > parent.height && parent.height < 480
    readonly property int rowHeight: compact ? 48 : 64

    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
    implicitHeight: rowHeight + (noted ? strip.height : 0) + Theme.safeBottom
    color: Theme.card

    Rectangle { anchors { left: parent.left; right: parent.right; top: parent.top } height: 1; color: Theme.divider }

    Rectangle {
        id: strip
        visible: bar.noted
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 1 }
        height: noteRow.implicitHeight + 2 * Theme.unit
        color: Theme.cardRaised
        Accessible.role: Accessible.StaticText
        Accessible.name: noteLabel.text
        RowLayout {
            id: noteRow
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: Theme.margin; rightMargin: Theme.margin }
            spacing: Theme.unit
            Icon { name: "wifi-off"; size: 16; color: Theme.textMuted }
            Label {
                id: noteLabel
                Layout.fillWidth: true
                text: bar.note ? bar.note.text : ""
                role: "caption"
                muted: true
                lineHeight: 1
            }
        }
    }

    // Screens keep their footers and last rows clear of the bar while it is up.
    Binding {
        target: Theme
        property: "tabBarInset"
        value: bar.height - Theme.safeBottom
        when: bar.visible
        restoreMode: Binding.RestoreValue
    }

    RowLayout {
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: Theme.unit; rightMargin: Theme.unit }
        anchors.topMargin: bar.noted ? strip.height + 1 : 0
        height: bar.rowHeight
        spacing: 0
        Repeater {
            model: bar.models
            delegate: Item {
                id: tab
                required property var modelData
                required property int index
                readonly property bool current: modelData.checked
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: modelData.visible
                opacity: modelData.interactive ? 1 : 0.45
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.text
                Accessible.checked: current

                // The pill behind the current tab: round the icon, or round icon and label on a turned phone.
                Rectangle {
                    x: grid.x + (grid.width - width) / 2
                    y: bar.compact ? grid.y + (grid.height - height) / 2 : grid.y + (icon.height - height) / 2
                    width: bar.compact ? grid.width + 2 * Theme.gap : 56
                    height: 32
                    radius: 16
                    color: Theme.accent
                    opacity: tab.current ? 0.16 : 0
                    Behavior on opacity { NumberAnimation { duration: Theme.normal } }
                }
                Grid {
                    id: grid
                    anchors.centerIn: parent
                    columns: bar.compact ? 2 : 1
                    spacing: bar.compact ? Theme.unit : 4
                    horizontalItemAlignment: Grid.AlignHCenter
                    verticalItemAlignment: Grid.AlignVCenter
                    Icon {
                        id: icon
                        name: bar.icons[tab.index] || "circle"
                        size: 22
                        color: tab.current ? Theme.accent : Theme.textMuted
                    }
                    Label {
                        text: tab.modelData.text
                        role: "caption"
                        font.pixelSize: bar.compact ? Theme.caption : 11
                        font.weight: tab.current ? Font.Bold : Font.Medium
                        // A name without figures looks the same in the copy with tabular figures, whose
                        // Medium face the tabular labels hold anyway: the tabs then need no face of their own.
                        tabular: !tab.current && !/[0-9+\-:.,%\/]/.test(text)
                        color: tab.current ? Theme.text : Theme.textMuted
                        lineHeight: 1
                        wrapMode: Text.NoWrap
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: tab.modelData.click()
                }
            }
        }
    }
}
