import QtQuick
import Corvane

// Over the invaders' HUD: five hit markers at the top (the ship goes down at the fifth) and the
// message between two waves.
Hud {
    id: hud

    Row {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: Theme.unit }
        spacing: Theme.unit
        Repeater {
            model: [hud.view.Hit1, hud.view.Hit2, hud.view.Hit3, hud.view.Hit4, hud.view.Hit5]
            delegate: Rectangle {
                required property var modelData
                width: 24
                height: 24
                radius: 12
                color: modelData.visible ? Theme.danger : Theme.hudTrack
                border.width: 2
                border.color: modelData.visible ? Theme.text : Theme.hudEdge
                scale: modelData.visible ? 1.15 : 1
                Accessible.role: Accessible.Indicator
                Accessible.name: modelData.visible ? "Hit taken" : "Shield intact"
                Behavior on color { ColorAnimation { duration: Theme.fast } }
                Behavior on scale { NumberAnimation { duration: Theme.fast; easing.type: Easing.OutBack } }
            }
        }
    }
    HudPrompt {
        anchors.centerIn: parent
        model: hud.view.LevelText
        accent: true
        visible: hud.view.LevelCompletionMessage.visible
    }
}
