import QtQuick
import QtQuick.Layouts
import Corvane

// Over the space escape HUD: the three lives, the leg-lift and charging panel with its bar, the squat
// pop-up, the squat counter and the hidden tuning panels.
Hud {
    id: hud

    // The lives, under the score.
    Row {
        anchors { left: parent.left; top: parent.top; topMargin: 112 }
        spacing: Theme.unit
        Repeater {
            model: [hud.view.Life1, hud.view.Life2, hud.view.Life3]
            delegate: Rectangle {
                required property var modelData
                width: 36
                height: 36
                radius: 18
                color: Theme.hudChip
                border.width: 2
                border.color: modelData.visible ? Theme.danger : Theme.hudEdge
                Accessible.role: Accessible.Graphic
                Accessible.name: modelData.visible ? "Life" : "Life lost"
                Icon {
                    anchors.centerIn: parent
                    name: modelData.visible ? "heart-fill" : "heart"
                    color: modelData.visible ? Theme.danger : Theme.textFaint
                    size: 20
                }
                scale: modelData.visible ? 1 : 0.8
                Behavior on scale { NumberAnimation { duration: Theme.normal; easing.type: Easing.OutBack } }
            }
        }
    }

    // The squat counter, under the clock.
    Rectangle {
        anchors { right: parent.right; top: parent.top; topMargin: 84 }
        visible: hud.view.SquatCounter.visible
        width: squats.implicitWidth + 2 * Theme.gap
        height: 64
        radius: Theme.radius
        color: Theme.hudChip
        border.width: 2
        border.color: Theme.accent
        Accessible.role: Accessible.StaticText
        Accessible.name: "Squats " + hud.view.SquatCountText.text
        Column {
            id: squats
            anchors.centerIn: parent
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "SQUATS"
                role: "caption"
                font.weight: Font.Black
                color: Theme.accent
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                model: hud.view.SquatCountText
                role: "title"
                tabular: true
            }
        }
    }

    // The leg-lift count-down, and the charging bar of a pad.
    Rectangle {
        anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.verticalCenter; verticalCenterOffset: -120 }
        visible: hud.view.InstructionScreen.visible
        width: Math.min(parent.width, 340)
        height: instruction.implicitHeight + 2 * Theme.gap
        radius: Theme.radius
        color: Theme.hudChip
        border.width: 2
        border.color: Theme.accent
        Accessible.role: Accessible.StaticText
        Accessible.name: hud.view.insText.text
        ColumnLayout {
            id: instruction
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.gap }
            spacing: Theme.unit
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                model: hud.view.insText
                text: hud.view.insText.text.trim()
                role: "title"
                color: Theme.accent
            }
            Gauge {
                Layout.fillWidth: true
                Layout.preferredHeight: 18
                visible: hud.view.ProgressBar.visible
                value: hud.view.ProgressBar.to > 0 ? hud.view.ProgressBar.value / hud.view.ProgressBar.to : 0
                Accessible.name: "Count-down"
            }
        }
    }

    // The squats a squat platform still asks for.
    Rectangle {
        anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.verticalCenter; verticalCenterOffset: 60 }
        visible: hud.view.SqutInstructionScreen.visible
        width: Math.min(parent.width, 320)
        height: pulses.implicitHeight + 2 * Theme.gap
        radius: Theme.radius
        color: Theme.accent
        Accessible.role: Accessible.StaticText
        Accessible.name: hud.view.squatText.text
        Label {
            id: pulses
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.gap }
            horizontalAlignment: Text.AlignHCenter
            text: hud.view.squatText.text.trim()
            role: "title"
            color: Theme.accentInk
        }
    }

    SecondaryButton {
        anchors { left: parent.left; bottom: parent.bottom }
        model: hud.view.SettingsButton
        Accessible.name: "Tuning"
    }
    Card {
        anchors { left: parent.left; bottom: parent.bottom }
        width: 300
        visible: hud.view.SettingsPanel.visible
        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; text: "Steering" }
            Label { model: hud.view.TextObj }
        }
        Slider { Layout.fillWidth: true; model: hud.view.sliderObj; label: "Steering" }
        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; text: "Squat from" }
            Label { model: hud.view.LowSliderValue }
        }
        Slider { Layout.fillWidth: true; model: hud.view.LowThresholdSlider; label: "Squat from" }
        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; text: "Squat to" }
            Label { model: hud.view.HighSliderValue }
        }
        Slider { Layout.fillWidth: true; model: hud.view.HighThresholdSlider; label: "Squat to" }
        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; text: "Sideways limit" }
            Label { model: hud.view.AccelerometerSliderValue }
        }
        Slider { Layout.fillWidth: true; model: hud.view.AccelerometerSlider; label: "Sideways limit" }
        RowLayout {
            Layout.fillWidth: true
            Label { model: hud.view.DeviceAccelerometerVal }
            Label { model: hud.view.DeviceSqrVal }
        }
        SecondaryButton { Layout.fillWidth: true; model: hud.view.CloseSettings; Accessible.name: "Close" }
    }
}
