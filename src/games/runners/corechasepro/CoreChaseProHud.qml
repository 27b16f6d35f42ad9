import QtQuick
import Corvane
import "../../../minigame"

// The pro HUD: score and clock, the information box, and the squat box that tells the skater what to do.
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
    HudPrompt {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.verticalCenter; topMargin: parent.height * 0.12 }
        model: hud.view.InformText
        visible: hud.view.InfoTextBox.visible
    }
    // The squat box: what the skater's body must do now, in gold, wrapped to the screen.
    Rectangle {
        id: squatBox
        readonly property string text: hud.view.squatInstructionText.text
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: parent.height * 0.1 }
        width: Math.min(parent.width - 2 * Theme.margin, squatLabel.implicitWidth + 2 * Theme.margin)
        height: squatLabel.height + Theme.gap
        radius: Theme.gap
        color: Theme.hudChip
        border.width: 2
        border.color: Theme.coin
        visible: hud.view.squatInstructionObj.visible && text.length > 0
        Accessible.role: Accessible.StaticText
        Accessible.name: text

        Label {
            id: squatLabel
            anchors.centerIn: parent
            width: Math.min(implicitWidth, squatBox.parent.width - 4 * Theme.margin)
            text: squatBox.text
            font.pixelSize: Theme.hudPrompt * 0.72
            font.weight: Font.Black
            color: Theme.coin
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
