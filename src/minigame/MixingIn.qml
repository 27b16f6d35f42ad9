import QtQuick
import Corvane

// The game mix's notice before it switches games: "Mixing In 3 Seconds".
Hud {
    id: notice

    Rectangle {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        width: label.implicitWidth + 2 * Theme.margin
        height: label.implicitHeight + Theme.gap * 2
        radius: height / 2
        color: Theme.accent
        Accessible.role: Accessible.AlertMessage
        Accessible.name: label.text
        Label {
            id: label
            anchors.centerIn: parent
            model: notice.view.countText
            role: "heading"
            color: Theme.accentInk
        }
    }
}
