import QtQuick
import QtQuick.Layouts
import Corvane

// Over the bubble balance HUD: the lock-in count, the hold bar and its text, the calibration bar and
// the leg instruction.
Hud {
    id: hud

    Rectangle {
        anchors { horizontalCenter: parent.horizontalCenter; horizontalCenterOffset: -150; verticalCenter: parent.verticalCenter; verticalCenterOffset: 40 }
        visible: hud.view.LockInCountDownText.visible
        width: 92
        height: 56
        radius: Theme.radius
        color: Theme.hudChip
        border.width: 2
        border.color: hud.view.LockInCountDownText.tint
        Accessible.role: Accessible.StaticText
        Accessible.name: "Lock in " + hud.view.LockInCountDownText.text
        Label {
            anchors.centerIn: parent
            model: hud.view.LockInCountDownText
            role: "title"
            tabular: true
            color: hud.view.LockInCountDownText.tint
        }
    }

    // The leg instruction over the vial (the label blinks by itself).
    Rectangle {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: Theme.gap }
        visible: hud.view.ExerciseInstruction.visible
        width: instruction.implicitWidth + 2 * Theme.gap
        height: instruction.implicitHeight + Theme.gap
        radius: Theme.radius
        color: Theme.hudChip
        border.width: 2
        border.color: Theme.accent
        Accessible.role: Accessible.StaticText
        Accessible.name: hud.view.ExerciseInstruction.text
        Label {
            id: instruction
            anchors.centerIn: parent
            model: hud.view.ExerciseInstruction
            role: "title"
        }
    }

    ColumnLayout {
        anchors { right: parent.right; rightMargin: Theme.gap; bottom: parent.bottom; bottomMargin: Theme.gap }
        width: Math.min(parent.width * 0.3, 280)
        Label {
            Layout.alignment: Qt.AlignHCenter
            model: hud.view.HoldText
            role: "caption"
            font.weight: Font.Black
            color: Theme.accent
        }
        Slider { Layout.fillWidth: true; model: hud.view.TimeProgressBar; label: "Hold" }
        Slider { Layout.fillWidth: true; model: hud.view.CalibrationBar; label: "Level the board" }
    }

    SecondaryButton {
        anchors { left: parent.left; bottom: parent.bottom; margins: Theme.gap }
        model: hud.view.SettingsButton
        Accessible.name: "Sensitivity"
    }
    Card {
        anchors { left: parent.left; bottom: parent.bottom; margins: Theme.gap }
        width: 300
        visible: hud.view.SettingsPanel.visible
        Label { Layout.fillWidth: true; model: hud.view.HorizontalSensitivityText }
        Slider { Layout.fillWidth: true; model: hud.view.HorizontalSensitivitySlider; label: "Left and right" }
        Label { Layout.fillWidth: true; model: hud.view.VerticalSensitivityText }
        Slider { Layout.fillWidth: true; model: hud.view.VerticalSensitivitySlider; label: "Forward and back" }
        SecondaryButton { Layout.fillWidth: true; model: hud.view.SettingsButton; Accessible.name: "Close" }
    }
}
