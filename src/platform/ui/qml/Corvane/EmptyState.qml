import QtQuick
import QtQuick.Layouts

// What a list or screen shows with nothing in it: an icon, a title, a line and an optional action.
ColumnLayout {
    id: empty

    property string icon: "inbox"
    property string title: ""
    property string text: ""
    // A Button widget for the way forward, or none.
    property var action: null

    Layout.fillWidth: true
    spacing: Theme.unit * 1.5

    Item { implicitHeight: Theme.margin }
    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 72
        implicitHeight: 72
        radius: 36
        color: Theme.card
        Icon { anchors.centerIn: parent; name: empty.icon; size: 32; color: Theme.textMuted }
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        role: "heading"
        text: empty.title
        visible: text.length > 0
    }
    Label {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.margin
        Layout.rightMargin: Theme.margin
        horizontalAlignment: Text.AlignHCenter
        muted: true
        text: empty.text
        visible: text.length > 0
    }
    SecondaryButton {
        Layout.alignment: Qt.AlignHCenter
        Layout.fillWidth: false
        Layout.topMargin: Theme.unit
        model: empty.action
        visible: empty.action !== null && empty.action.visible
    }
    Item { implicitHeight: Theme.margin }
}
