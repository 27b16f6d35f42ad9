import QtQuick
import QtQuick.Layouts
import Corvane
import "../../../minigame"

// The rolling maze's HUD: the score in the maze's colours, the clock, the information box on the
// maze's own colour, and the settings button with its panel of two sliders.
Hud {
    id: hud

    HudScore {
        anchors { left: parent.left; top: parent.top }
        model: hud.view.ScoreText
        caption: "Score"
    }
    HudClock {
        id: clock
        anchors { right: parent.right; top: parent.top }
        model: hud.view.TimerText
        warning: hud.view.WarningText.alpha > 0.05
    }
    Column {
        anchors { right: parent.right; top: clock.bottom; topMargin: Theme.gap }
        spacing: Theme.unit
        HintChip {
            model: hud.view.BestScoreObject
            valueModel: hud.view.BestScore
            highlightModel: hud.view.ScoreHighlight
            caption: "Best score"
        }
        HintChip {
            model: hud.view.BestTimeObject
            valueModel: hud.view.BestTime
            highlightModel: hud.view.TimeHighlight
            caption: "Best time"
        }
    }
    // Between the score and the clock on a turned phone; an upright one has no room there, so the
    // warning stands just below the top band rather than over the score.
    WarningBox {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: hud.landscape ? 0 : Theme.hudBand - Theme.unit }
        width: Math.min(implicitWidth, parent.width)
        text: hud.view.WarningText.text
        opacity: hud.view.WarningText.alpha
        visible: opacity > 0.01 && text.length > 0
    }
    Rectangle {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.gap }
        visible: hud.view.InfoTextBox.visible && hud.view.InformText.text.length > 0
        width: info.implicitWidth + 2 * Theme.margin
        height: info.implicitHeight + Theme.gap
        radius: height / 2
        color: hud.view.InfoTextBox.tint
        border.width: 2
        border.color: Theme.text
        Accessible.role: Accessible.StaticText
        Accessible.name: hud.view.InformText.text
        Label {
            id: info
            anchors.centerIn: parent
            text: hud.view.InformText.text
            font.pixelSize: Math.round(Theme.hudPrompt * 0.55)
            font.weight: Font.Black
            color: Theme.text
            wrapMode: Text.NoWrap
        }
    }
    SecondaryButton {
        anchors { left: parent.left; bottom: parent.bottom }
        model: hud.view.SettingsButton
        Accessible.name: "Settings"
    }
    Card {
        anchors { left: parent.left; bottom: parent.bottom }
        width: 300
        visible: hud.view.SettingsPanel.visible
        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; text: "Friction" }
            Label { model: hud.view.FrictionText; tabular: true }
        }
        Slider { Layout.fillWidth: true; model: hud.view.FrictionSlider; label: "Friction" }
        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; text: "Twist" }
            Label { model: hud.view.TwistText; tabular: true }
        }
        Slider { Layout.fillWidth: true; model: hud.view.TwistSlider; label: "Twist" }
        SecondaryButton { Layout.fillWidth: true; model: hud.view.HideSettings; Accessible.name: "Close" }
    }
}
