import QtQuick
import QtQuick.Layouts

// The bottom tab bar: one tab per Toggle widget of a group, each with an icon.
Rectangle {
    id: bar

    // Toggle widgets in order, and the icon of each.
    property var models: []
    property var icons: []

    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
    implicitHeight: 64 + Theme.safeBottom
    color: Theme.card

    Rectangle { anchors { left: parent.left; right: parent.right; top: parent.top } height: 1; color: Theme.divider }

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
        height: 64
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

                Rectangle {
                    anchors.centerIn: icon
                    width: 56
                    height: 32
                    radius: 16
                    color: Theme.accent
                    opacity: tab.current ? 0.16 : 0
                    Behavior on opacity { NumberAnimation { duration: Theme.normal } }
                }
                Icon {
                    id: icon
                    anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 10 }
                    name: bar.icons[tab.index] || "circle"
                    size: 22
                    color: tab.current ? Theme.accent : Theme.textMuted
                }
                Label {
                    anchors { horizontalCenter: parent.horizontalCenter; top: icon.bottom; topMargin: 4 }
                    text: tab.modelData.text
                    role: "caption"
                    font.pixelSize: 11
                    font.weight: tab.current ? Font.Bold : Font.Medium
                    color: tab.current ? Theme.text : Theme.textMuted
                    wrapMode: Text.NoWrap
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: tab.modelData.click()
                }
            }
        }
    }
}
