import QtQuick
import QtQuick.Layouts
import Corvane

// Over the jumper's HUD: the tuning panel for steering and jump height.
Hud {
    id: hud

    SecondaryButton {
        anchors { left: parent.left; bottom: parent.bottom }
        model: hud.view.SettingsButton
        Accessible.name: "Tuning"
    }
    Card {
        anchors { left: parent.left; bottom: parent.bottom }
        width: 280
        visible: hud.view.SettingsPanel.visible
        Label { Layout.fillWidth: true; text: "Steering" }
        Slider { Layout.fillWidth: true; model: hud.view.SpeedSlider }
        Label { Layout.fillWidth: true; text: "Jump height" }
        Slider { Layout.fillWidth: true; model: hud.view.JumpSlider }
        SecondaryButton { Layout.fillWidth: true; model: hud.view.CloseSettings; Accessible.name: "Close" }
    }
}
