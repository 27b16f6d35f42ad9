import QtQuick
import Corvane
import "../../../minigame"

// The mountain bike's HUD: the score on the left and the clock on the right at the top, the speed low
// in the middle where the eye rests on the trail, the information box and the wrong-way sign above
// it, and the loading card until the trail has come.
Hud {
    id: hud

    HudScore {
        anchors { left: parent.left; top: parent.top }
        model: hud.view.ScoreText
        caption: "Coins"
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
        id: speedo
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.margin }
        width: speed.implicitWidth + 2 * Theme.margin
        height: speed.implicitHeight + Theme.gap
        radius: height / 2
        color: Theme.hudChip
        Accessible.name: "Speed " + hud.view.Speed.text + " kilometres an hour"
        HudScore {
            id: speed
            anchors.centerIn: parent
            model: hud.view.Speed
            caption: "km/h"
            size: Theme.hudScore * 0.85
        }
    }
    Label {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: parent.height * 0.2 }
        visible: hud.view.WrongWayText.visible
        text: hud.view.WrongWayText.text
        font.pixelSize: Theme.hudScore * 0.8
        font.weight: Font.Black
        color: Theme.danger
        style: Text.Outline
        styleColor: Theme.hudShadow
        Accessible.name: "Wrong way"
    }
    HudPrompt {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: speedo.top; bottomMargin: parent.height * 0.18 }
        model: hud.view.InformText
        visible: hud.view.InfoTextBox.visible
    }
    Rectangle {
        anchors.centerIn: parent
        visible: hud.view.LoadingPanel.visible
        width: loading.implicitWidth + 3 * Theme.margin
        height: loading.implicitHeight + 2 * Theme.margin
        radius: Theme.margin
        color: Theme.hudChip
        Accessible.name: "Loading the trail"
        Label {
            id: loading
            anchors.centerIn: parent
            text: "Loading the trail…"
            font.pixelSize: Theme.hudScore * 0.5
            font.weight: Font.Black
            wrapMode: Text.NoWrap
        }
    }
}
