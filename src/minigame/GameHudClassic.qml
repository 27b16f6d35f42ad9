import QtQuick
import Corvane

// The HUD of the games that run themselves: the score, the clock with its warnings and hints, and
// an information box in the middle.
Hud {
    id: hud
    // The information box stands at the foot rather than in the middle, for a game whose play is in
    // the middle of the screen.
    property bool promptAtFoot: false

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
    // Just below the top band, both ways up: it covers neither the score and the clock nor what a game
    // shows between them (its distance, its next piece, its hearts).
    WarningBox {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: Theme.hudBand - Theme.unit }
        width: Math.min(implicitWidth, parent.width)
        text: hud.view.WarningText.text
        opacity: hud.view.WarningText.alpha
        visible: opacity > 0.01 && text.length > 0
    }
    // On whole pixels, so that a new text of another width does not set it half a pixel aside.
    HudPrompt {
        x: Math.round((parent.width - width) / 2)
        y: Math.round(hud.promptAtFoot ? parent.height - height : (parent.height - height) / 2)
        atFoot: hud.promptAtFoot
        model: hud.view.InformText
        visible: hud.view.InfoTextBox.visible
    }
}
