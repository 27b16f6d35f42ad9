import QtQuick
import QtQuick.Layouts
import Corvane

// Over the racquetball HUD: three miss markers, the "MISSED!" flash and the tuning panel.
Hud {
    id: hud

    Row {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        spacing: Theme.unit
        Repeater {
            model: [hud.view.Miss1, hud.view.Miss2, hud.view.Miss3]
            delegate: Rectangle {
                required property var modelData
                width: 28
                height: 28
                radius: 14
                color: modelData.visible ? Theme.danger : Theme.scrim
                border.width: 2
                border.color: Theme.text
                Accessible.role: Accessible.Indicator
                Accessible.name: modelData.visible ? "Missed" : "Not missed"
                Behavior on color { ColorAnimation { duration: Theme.fast } }
            }
        }
    }
    HudPrompt {
        anchors.centerIn: parent
        model: hud.view.Blinking
    }
    SecondaryButton {
        anchors { left: parent.left; bottom: parent.bottom }
        model: hud.view.SettingsButton
        Accessible.name: "Tuning"
    }
    Card {
        anchors { left: parent.left; bottom: parent.bottom }
        width: 280
        visible: hud.view.SettingsPanel.visible
        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; text: "Smooth sideways" }
            Toggle { model: hud.view.AxisToggle }
        }
        Slider { Layout.fillWidth: true; model: hud.view.SpeedSlider }
        SecondaryButton { Layout.fillWidth: true; model: hud.view.CloseSettings; Accessible.name: "Close" }
    }
}
