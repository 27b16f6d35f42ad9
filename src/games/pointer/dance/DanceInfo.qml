import QtQuick
import Corvane

// Over the dance HUD: the information box that asks for a twist while a star waits on the pad.
Hud {
    id: hud

    HudPrompt {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: parent.height * 0.18 }
        model: hud.view.InformText
        visible: hud.view.InfoTextBox.visible
    }
}
