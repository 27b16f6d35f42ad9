import QtQuick
import Corvane
import "../../../minigame"

// The plank timer's HUD: the score on a panel that takes the colour of the zone, the multiplier beside
// it, the clock in the same colour, the bonus bar along the top and the bonus picture in the middle.
Hud {
    id: hud

    readonly property color zone: hud.view.scoreBg ? hud.view.scoreBg.tint : Theme.accent

    Rectangle {
        id: panel
        anchors { left: parent.left; top: parent.top }
        width: row.implicitWidth + Theme.gap * 2
        height: row.implicitHeight + Theme.unit * 2
        radius: height / 3
        color: Qt.rgba(hud.zone.r * 0.35, hud.zone.g * 0.35, hud.zone.b * 0.35, 0.8)
        border.width: 3
        border.color: hud.zone
        Behavior on border.color { ColorAnimation { duration: 200 } }
        Row {
            id: row
            anchors.centerIn: parent
            spacing: Theme.gap
            HudScore {
                model: hud.view.ScoreValue
                caption: "Score"
            }
            HudScore {
                anchors.bottom: parent.bottom
                model: hud.view.multipleText
                color: hud.zone
            }
        }
    }
    // The run's clock keeps minutes and seconds apart by a gap, where the pill draws the colon; from an
    // hour on the clock's own text is empty and the hour text, colons and all, takes its place.
    HudClock {
        id: clock
        anchors { right: parent.right; top: parent.top }
        model: hud.view.TimerText
        text: hud.view.TimerText.text.length > 0 ? hud.view.TimerText.text.replace(/ {4}/, ":")
                                                 : hud.view.TimerTextHour.text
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
    Column {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top }
        spacing: Theme.unit / 2
        visible: hud.view.ProgressBar.visible
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "BONUS"
            role: "caption"
            font.weight: Font.Black
            style: Text.Outline
            styleColor: Theme.hudShadow
        }
        Gauge {
            width: Math.min(hud.width * 0.3, 260)
            model: hud.view.ProgressBar
            fillColor: Theme.coin
        }
    }
    WarningBox {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: Theme.hudScore }
        text: hud.view.WarningText.text
        opacity: hud.view.WarningText.alpha
        visible: opacity > 0.01 && text.length > 0
    }
    HudPrompt {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.verticalCenter; topMargin: parent.height * 0.2 }
        text: "BONUS +50"
        visible: hud.view.BonusImage.visible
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
    }
}
