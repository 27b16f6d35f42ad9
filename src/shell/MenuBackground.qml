import QtQuick
import Corvane

// The menus' backdrop, behind every screen: a quiet glow of the accent at the top.
Panel {
    Rectangle { anchors.fill: parent; color: Theme.background }
    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: parent.height * 0.4
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.cardRaised }
            GradientStop { position: 1.0; color: Theme.background }
        }
    }
}
