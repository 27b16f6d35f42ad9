import QtQuick
import Corvane
import "../../../minigame"

// The archery HUD: the score and the clock at the top, the sight in the middle of the view, the shot
// timer's bar low in the middle, the floating result of a shot above the sight, the reload prompt below
// it and the aim's slider in the lower left corner.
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

    // The sight: a ring with a dot, dark-edged so that it reads over sky and grass alike.
    Item {
        id: sight
        anchors.centerIn: parent
        width: 44
        height: 44
        visible: hud.view.Crosshair.visible
        Accessible.role: Accessible.Graphic
        Accessible.name: "Sight"
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: 5
            border.color: Theme.hudShadow
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: 1
            radius: width / 2
            color: "transparent"
            border.width: 3
            border.color: Theme.text
        }
        Rectangle {
            anchors.centerIn: parent
            width: 8
            height: 8
            radius: 4
            color: Theme.coin
            border.width: 2
            border.color: Theme.hudShadow
        }
    }

    // The floating result of a shot: the points and the bonus, or "Missed".
    Label {
        id: result
        anchors { horizontalCenter: parent.horizontalCenter; bottom: sight.top; bottomMargin: Theme.gap * 2 }
        readonly property bool missed: text === "Missed"
        text: hud.view.Scoretext.text
        visible: hud.view.ScoreAnimation.visible
        font.pixelSize: Theme.hudPrompt * 1.2
        font.weight: Font.Black
        color: missed ? Theme.danger : Theme.accent
        style: Text.Outline
        styleColor: Theme.hudShadow
        scale: visible ? 1 : 0.4
        Accessible.name: text
        Behavior on scale { NumberAnimation { duration: Theme.slow; easing.type: Easing.OutBack } }
    }

    HudPrompt {
        anchors { horizontalCenter: parent.horizontalCenter; top: sight.bottom; topMargin: Theme.gap * 2 }
        model: hud.view.InformText
        visible: hud.view.InfoTextBox.visible
    }

    // The shot timer: the arrow flies when the bar is full. Its label and the aim's stand on chips of
    // their own, to read over pale sky as well as over the grass. On a small screen the timer moves
    // over to keep clear of the aim's chip.
    Rectangle {
        x: Math.max((parent.width - width) / 2, aimChip.x + aimChip.width + Theme.gap)
        anchors { bottom: parent.bottom; bottomMargin: Theme.gap }
        width: drawColumn.implicitWidth + 2 * Theme.gap
        height: drawColumn.implicitHeight + Theme.gap
        radius: Theme.radiusSmall
        color: Theme.hudChip
        visible: hud.view.ProgressBar.fill > 0
        Column {
            id: drawColumn
            anchors.centerIn: parent
            spacing: Theme.unit / 2
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Draw"
                font.pixelSize: Theme.label
                color: Theme.text
                style: Text.Outline
                styleColor: Theme.hudShadow
            }
            Gauge {
                width: 220
                height: 18
                model: hud.view.ProgressBar
            }
        }
    }

    // The aim's reach: how far a tilt turns the bow.
    Rectangle {
        id: aimChip
        anchors { left: parent.left; bottom: parent.bottom; margins: Theme.unit }
        width: aimColumn.implicitWidth + 2 * Theme.gap
        height: aimColumn.implicitHeight + Theme.gap
        radius: Theme.radiusSmall
        color: Theme.hudChip
        Column {
            id: aimColumn
            anchors.centerIn: parent
            spacing: 0
            Label {
                text: "Aim " + hud.view.SliderValue.text
                font.pixelSize: Theme.label
                color: Theme.text
                style: Text.Outline
                styleColor: Theme.hudShadow
            }
            Slider {
                width: 150
                model: hud.view.AimSlider
                Accessible.name: "Aim reach"
            }
        }
    }
}
