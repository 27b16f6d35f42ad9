import QtQuick
import Corvane
import "../../../minigame"

// The bike race's HUD: score and clock at the top, the fuel gauge low on the left with the low-fuel
// sign above it, and the speedometer low on the right, both clear of the road ahead.
Hud {
    id: hud

    HudScore {
        id: score
        anchors { left: parent.left; top: parent.top }
        model: hud.view.ScoreValue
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

    component Dial: Item {
        id: dial
        property real sweep: 270
        property real start: -135
        property int ticks: 10
        property color tickColor: Theme.text
        property color needleColor: Theme.danger
        property real needleAngle: 0
        width: 168
        height: 168
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Theme.hudChip
            border { width: 3; color: Theme.hudEdge }
        }
        Repeater {
            model: dial.ticks + 1
            Rectangle {
                required property int index
                readonly property real angle: dial.start + index * dial.sweep / dial.ticks
                width: 4
                height: index % 2 === 0 ? 14 : 8
                radius: 2
                color: dial.tickColor
                x: dial.width / 2 + Math.sin(angle * Math.PI / 180) * dial.width * 0.4 - width / 2
                y: dial.height / 2 - Math.cos(angle * Math.PI / 180) * dial.width * 0.4 - height / 2
                rotation: angle
            }
        }
        Rectangle {
            width: 6
            height: dial.height * 0.38
            radius: 3
            color: dial.needleColor
            x: dial.width / 2 - width / 2
            y: dial.height / 2 - height
            transformOrigin: Item.Bottom
            rotation: dial.needleAngle
            Behavior on rotation { NumberAnimation { duration: 40 } }
        }
        Rectangle {
            width: 18
            height: 18
            radius: 9
            color: Theme.text
            anchors.centerIn: parent
        }
    }

    // Fuel: full on the right, empty on the left; the needle leans left as the tank empties.
    Dial {
        id: fuel
        anchors { left: parent.left; bottom: parent.bottom }
        width: 132
        height: 132
        sweep: -106
        start: 53
        ticks: 4
        tickColor: Theme.textMuted
        needleColor: Theme.coin
        needleAngle: 53 - (hud.view.FuelNeedle ? hud.view.FuelNeedle.value : 0)
        Accessible.role: Accessible.Dial
        Accessible.name: "Fuel"
        Label {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 22 }
            text: "FUEL"
            role: "caption"
        }
        Label {
            anchors { left: parent.left; leftMargin: 26; top: parent.top; topMargin: 34 }
            text: "E"
            role: "caption"
            color: Theme.danger
        }
        Label {
            anchors { right: parent.right; rightMargin: 26; top: parent.top; topMargin: 34 }
            text: "F"
            role: "caption"
        }
    }
    Rectangle {
        id: lowFuel
        anchors { horizontalCenter: fuel.horizontalCenter; bottom: fuel.top; bottomMargin: Theme.unit }
        visible: hud.view.FuelState && hud.view.FuelState.visible
        width: lowFuelText.implicitWidth + 2 * Theme.gap
        height: lowFuelText.implicitHeight + Theme.gap
        radius: Theme.radiusSmall
        color: Theme.danger
        Accessible.role: Accessible.StaticText
        Accessible.name: "LOW FUEL"
        SequentialAnimation on opacity {
            running: lowFuel.visible
            loops: Animation.Infinite
            NumberAnimation { from: 1; to: 0.35; duration: 420 }
            NumberAnimation { from: 0.35; to: 1; duration: 420 }
        }
        Label {
            id: lowFuelText
            anchors.centerIn: parent
            text: "LOW FUEL"
            role: "heading"
        }
    }

    // Speed: a 270-degree sweep from the lower left, with the reading in the middle.
    Dial {
        anchors { right: parent.right; bottom: parent.bottom }
        needleAngle: -135 - (hud.view.SpeedNeedle ? hud.view.SpeedNeedle.value : 0)
        Accessible.role: Accessible.Dial
        Accessible.name: "Speed"
        Label {
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.verticalCenter; topMargin: 16 }
            model: hud.view.Speed
            role: "title"
            tabular: true
        }
        Label {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 14 }
            text: "km/h"
            role: "caption"
        }
    }
}
