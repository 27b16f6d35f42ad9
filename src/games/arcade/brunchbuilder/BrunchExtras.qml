import QtQuick
import QtQuick.Layouts
import Corvane

// Over the brunch HUD: the finished stacks, three marks for dropped pancakes, and the two tuning panels.
Hud {
    id: hud

    // Under the band, over the bright kitchen: on a chip of its own, as the clock is, to read at a glance.
    Rectangle {
        anchors { left: parent.left; top: parent.top; topMargin: 96 }
        width: stacks.implicitWidth + 2 * Theme.gap
        height: stacks.implicitHeight + Theme.gap
        radius: Theme.radiusSmall
        color: Theme.hudChip
        visible: stacks.visible
        HudScore {
            id: stacks
            anchors.centerIn: parent
            model: hud.view.StackCountText
            caption: hud.view.WorkOutText.text
            size: Theme.hudScore * 0.6
        }
    }
    Row {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: Theme.gap }
        spacing: Theme.unit
        Repeater {
            model: [hud.view.Fallen1, hud.view.Fallen2, hud.view.Fallen3]
            delegate: Rectangle {
                required property var modelData
                width: 40
                height: 22
                radius: 11
                color: modelData.visible ? Theme.danger : Theme.coin
                border.width: 2
                border.color: Theme.text
                Accessible.role: Accessible.Indicator
                Accessible.name: modelData.visible ? "Pancake dropped" : "Pancake left"
                Behavior on color { ColorAnimation { duration: Theme.fast } }
                Rectangle {
                    anchors.centerIn: parent
                    width: parent.width - 14
                    height: 4
                    radius: 2
                    rotation: 20
                    color: Theme.text
                    visible: parent.modelData.visible
                }
            }
        }
    }
    SecondaryButton {
        anchors { left: parent.left; bottom: parent.bottom }
        model: hud.view.SettingsButton
        Accessible.name: "Tuning"
    }
    Card {
        anchors { left: parent.left; bottom: parent.bottom }
        width: 560
        visible: hud.view.SettingsPanel.visible
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            ColumnLayout {
                Layout.fillWidth: true
                visible: hud.view.PanSliders.visible
                Label { Layout.fillWidth: true; model: hud.view.PanLeftBoundaryOffsetText }
                Slider { Layout.fillWidth: true; model: hud.view.PanLeftBoundaryOffset }
                Label { Layout.fillWidth: true; model: hud.view.PanRightBoundaryOffsetText }
                Slider { Layout.fillWidth: true; model: hud.view.PanRightBoundaryOffset }
                Label { Layout.fillWidth: true; model: hud.view.PanPostionFromTopText }
                Slider { Layout.fillWidth: true; model: hud.view.PanPostionFromTop }
                Label { Layout.fillWidth: true; model: hud.view.PanSpeedText }
                Slider { Layout.fillWidth: true; model: hud.view.PanSpeed }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                visible: hud.view.PlateSliders.visible
                Label { Layout.fillWidth: true; model: hud.view.PlateLeftBoundaryOffsetText }
                Slider { Layout.fillWidth: true; model: hud.view.PlateLeftBoundaryOffset }
                Label { Layout.fillWidth: true; model: hud.view.PlateRightBoundaryOffsetText }
                Slider { Layout.fillWidth: true; model: hud.view.PlateRightBoundaryOffset }
                Label { Layout.fillWidth: true; model: hud.view.PlatePostionFromBottomText }
                Slider { Layout.fillWidth: true; model: hud.view.PlatePostionFromBottom }
            }
        }
        SecondaryButton { Layout.fillWidth: true; model: hud.view.CloseSettings; Accessible.name: "Close" }
    }
}
