import QtQuick
import QtQuick.Layouts
import Corvane

// Over the joust HUD: the tuning panel for the rider's flying speed.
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
            Label { Layout.fillWidth: true; text: "Flying speed" }
            Label { model: hud.view.testText }
        }
        Slider { Layout.fillWidth: true; model: hud.view.testSlider }
        SecondaryButton { Layout.fillWidth: true; model: hud.view.Close; Accessible.name: "Close" }
    }
}
