import QtQuick
import QtQuick.Layouts
import Corvane

// Over the asteroid HUD: the tuning panel for the fire rate, the turn rate and the turning sense.
Hud {
    id: hud

    SecondaryButton {
        anchors { left: parent.left; bottom: parent.bottom }
        model: hud.view.TestBtn
        Accessible.name: "Tuning"
    }
    Card {
        anchors { left: parent.left; bottom: parent.bottom }
        width: 300
        visible: hud.view.Panel.visible
        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; text: "Fire rate" }
            Label { model: hud.view.FireRate }
        }
        Slider { Layout.fillWidth: true; model: hud.view.FireRateSlider }
        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; text: "Turn rate" }
            Label { model: hud.view.TunrRate }
        }
        Slider { Layout.fillWidth: true; model: hud.view.TurnRateSlider }
        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; text: "Turn the other way" }
            Toggle { model: hud.view.InverRotation }
        }
        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; model: hud.view.CurrentLevel }
            Label { model: hud.view.SpawnRate }
        }
        SecondaryButton { Layout.fillWidth: true; model: hud.view.Close; Accessible.name: "Close" }
    }
}
