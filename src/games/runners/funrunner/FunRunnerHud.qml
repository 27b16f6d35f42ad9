import QtQuick
import Corvane
import "../../../minigame"

// The fun runner's HUD: the score and the distance on the left, the clock on the right, the turn sign
// and the junction count-down high in the middle, and the information box below the middle, where the
// twist gauge leaves it in view.
Hud {
    id: hud

    Row {
        anchors { left: parent.left; top: parent.top }
        spacing: Theme.margin
        HudScore {
            model: hud.view.ScoreText
            caption: "Score"
        }
        HudScore {
            model: hud.view.DistanceText
            caption: "Distance"
            size: Theme.hudScore * 0.7
        }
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
    Row {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: parent.height * 0.16 }
        spacing: Theme.gap
        Label {
            anchors.verticalCenter: parent.verticalCenter
            visible: hud.view.LeftSign.visible
            text: "\u25C0"
            font.pixelSize: Theme.hudScore
            color: Theme.accent
            style: Text.Outline
            styleColor: Theme.hudShadow
            Accessible.name: "Turn left"
        }
        Rectangle {
            visible: hud.view.CountDownBG.visible
            width: Math.max(countDown.implicitWidth + 2 * Theme.margin, height)
            height: countDown.implicitHeight + Theme.gap
            radius: height / 2
            color: Theme.hudChip
            Accessible.name: "Junction count-down"
            Label {
                id: countDown
                anchors.centerIn: parent
                model: hud.view.CoutDowntext
                font.pixelSize: Theme.hudScore
                font.weight: Font.Black
                tabular: true
                wrapMode: Text.NoWrap
            }
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            visible: hud.view.RightSign.visible
            text: "\u25B6"
            font.pixelSize: Theme.hudScore
            color: Theme.accent
            style: Text.Outline
            styleColor: Theme.hudShadow
            Accessible.name: "Turn right"
        }
    }
    HudPrompt {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.verticalCenter; topMargin: parent.height * 0.12 }
        model: hud.view.InformText
        visible: hud.view.InfoTextBox.visible
    }
}
