import QtQuick
import QtQuick.Layouts
import Corvane

// Over the maze chase's HUD: the button that opens the speed panel, and the panel with its slider.
Hud {
    id: hud

    SecondaryButton {
        anchors { left: parent.left; bottom: parent.bottom }
        model: hud.view.SettingsButton
        Accessible.name: "Speed"
    }
    Card {
        anchors { left: parent.left; bottom: parent.bottom }
        width: 300
        visible: hud.view.SettingsPanel.visible
        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; text: "Speed" }
            Label { model: hud.view.SpeedVal; tabular: true }
        }
        Slider { Layout.fillWidth: true; model: hud.view.SpeedSlider; label: "Speed" }
        SecondaryButton { Layout.fillWidth: true; model: hud.view.CloseSettings; Accessible.name: "Close" }
    }
}
