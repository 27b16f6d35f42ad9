import QtQuick
import QtQuick.Layouts
import Corvane

// The squat scene's recovery panel: how many squats still get the rider up, low over the water.
Hud {
    id: panel

    Card {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.margin }
        width: Math.min(parent.width * 0.55, 420)
        visible: panel.view.InstructionPanel.visible
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            model: panel.view.InstructionText
            role: "title"
        }
    }
}
