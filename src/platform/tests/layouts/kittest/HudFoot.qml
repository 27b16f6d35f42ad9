import QtQuick
import Corvane

// A HUD with a banner along its foot, where the levelling note also lies.
Hud {
    HudPrompt {
        objectName: "prompt"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        atFoot: true
        model: view.Prompt
    }
}
