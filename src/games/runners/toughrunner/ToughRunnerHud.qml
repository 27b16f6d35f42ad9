import QtQuick
import Corvane
import "../../../minigame"

// The tough runner's HUD: score and clock at the top, the sand-bag tally under the score, the warm-up
// card in the upper middle, the station's instruction low in the middle, and the loading backdrop.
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
        model: hud.view.squatCountText
        caption: "Sand-bag squats"
        color: Theme.accent
        visible: hud.view.squatCountText && hud.view.squatCountText.text !== "0"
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
        id: warmUp
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: parent.height * 0.16 }
        visible: hud.view.countDwonObj.visible
        width: warmUpText.implicitWidth + 3 * Theme.margin
        height: warmUpText.implicitHeight + 2 * Theme.gap
        radius: Theme.radius
        color: Theme.accent
        border { width: 3; color: Theme.text }
        Accessible.role: Accessible.StaticText
        Accessible.name: warmUpText.text
        Label {
            id: warmUpText
            anchors.centerIn: parent
            model: hud.view.countDownText
            role: "heading"
            font.pixelSize: Theme.hudPrompt * 1.2
            font.weight: Font.Black
            color: Theme.accentInk
        }
    }
    HudPrompt {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: parent.height * 0.12 }
        model: hud.view.messageText
        visible: hud.view.messageObj.visible && text.length > 0
    }
    Column {
        anchors.centerIn: parent
        spacing: Theme.gap
        HudPrompt {
            anchors.horizontalCenter: parent.horizontalCenter
            model: hud.view.InformationText
            visible: hud.view.InformationObject.visible
        }
    }
    Rectangle {
        anchors.fill: parent
        visible: hud.view.loadingBg.visible
        color: Theme.background
        Accessible.role: Accessible.StaticText
        Accessible.name: "Loading"
        Label {
            anchors.centerIn: parent
            text: "TOUGH RUNNER"
            role: "heading"
            font.pixelSize: Theme.hudPrompt * 1.4
            font.weight: Font.Black
            color: Theme.coin
        }
    }
}
