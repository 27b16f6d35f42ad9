import QtQuick
import Corvane

// The HUD of a game run: the score top left, the clock top right, the warnings and hints below them,
// and the level, information and twist-score texts in the middle, all clear of the action.
Hud {
    id: hud

    HudScore {
        id: score
        anchors { left: parent.left; top: parent.top }
        model: hud.view.ScoreValue
        caption: "Score"
    }
    HudScore {
        anchors { left: score.right; leftMargin: Theme.margin; top: parent.top }
        model: hud.view.AiScoreValue
        caption: "CPU"
        color: Theme.danger
    }
    HudClock {
        id: clock
        anchors { right: parent.right; top: parent.top }
        model: hud.view.TimerText
        warning: hud.view.WarningText.alpha > 0.05
    }
    Label {
        anchors { right: clock.right; top: clock.bottom; topMargin: Theme.unit }
        model: hud.view.TimerTextHour
        role: "heading"
        tabular: true
        visible: text.length > 0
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
    Column {
        anchors.centerIn: parent
        spacing: Theme.gap
        HudPrompt {
            anchors.horizontalCenter: parent.horizontalCenter
            model: hud.view.LevelUpText
        }
        HudPrompt {
            anchors.horizontalCenter: parent.horizontalCenter
            model: hud.view.InformationText
            visible: hud.view.InformationObject.visible
        }
        HudScore {
            anchors.horizontalCenter: parent.horizontalCenter
            model: hud.view.TwistScoreAnimated
            text: "+" + (hud.view.TwistScoreAnimated ? hud.view.TwistScoreAnimated.text : "")
            color: Theme.accent
        }
    }
}
