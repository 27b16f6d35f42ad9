import QtQuick
import QtQuick.Layouts
import Corvane

// Over the fun runner's HUD: the small button that opens the tuning panel, and the panel along the
// bottom, below the score and the clock: its four sliders in two columns, each under its label.
Hud {
    id: hud

    SecondaryButton {
        anchors { left: parent.left; bottom: parent.bottom }
        model: hud.view.ShowSliderButton
        Accessible.name: "Tuning"
    }
    Card {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: hud.view.SliderScreen.visible
        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: Theme.gap
            rowSpacing: 0
            Label { Layout.fillWidth: true; model: hud.view.PlayerRunningSpeedText; role: "caption" }
            Label { Layout.fillWidth: true; model: hud.view.PlayerLeftandRightMoverText; role: "caption" }
            Slider { Layout.fillWidth: true; model: hud.view.PlayerRunningSpeed; label: "Running speed" }
            Slider { Layout.fillWidth: true; model: hud.view.PlayerLeftandRightMover; label: "Lean" }
            Label { Layout.fillWidth: true; model: hud.view.PlayerTurnText; role: "caption" }
            Label { Layout.fillWidth: true; model: hud.view.PlayerJumpText; role: "caption" }
            Slider { Layout.fillWidth: true; model: hud.view.PlayerTurn; label: "Recovery twist" }
            Slider { Layout.fillWidth: true; model: hud.view.PlayerJump; label: "Turn twist" }
        }
        RowLayout {
            Layout.fillWidth: true
            SecondaryButton { Layout.fillWidth: true; model: hud.view.ResetButton; Accessible.name: "Reset" }
            SecondaryButton { Layout.fillWidth: true; model: hud.view.CloseButton; Accessible.name: "Close" }
        }
    }
}
