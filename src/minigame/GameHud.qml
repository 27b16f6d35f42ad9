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
    // A game's hearts and its next-piece box, for the games that have them: in the band, centred
    // between the score and the clock.
    Item {
        anchors { left: score.right; right: clock.left; top: parent.top; leftMargin: Theme.unit; rightMargin: Theme.unit }
        height: Theme.hudBand - Theme.unit
        visible: hud.view.NextBox !== undefined || hud.view.Heart1 !== undefined

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6

            Rectangle {
                id: nextBox
                anchors.horizontalCenter: parent.horizontalCenter
                visible: hud.view.NextBox !== undefined
                width: 56
                height: 58
                radius: Theme.radiusSmall
                color: Theme.hudChip
                border.width: 2
                border.color: Theme.hudEdge
                Accessible.role: Accessible.StaticText
                Accessible.name: "Next shape"

                Label {
                    id: nextCaption
                    anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 3 }
                    text: "NEXT"
                    role: "caption"
                    font.weight: Font.Black
                    font.letterSpacing: 1.5
                    color: Theme.textMuted
                }
                Item {
                    id: nextArea
                    anchors { left: parent.left; right: parent.right; top: nextCaption.bottom; bottom: parent.bottom; margins: 6 }
                    // The piece's blocks as "column,row" pairs, row 0 at the top.
                    readonly property var cells: hud.view.NextShape && hud.view.NextShape.text.length > 0
                        ? hud.view.NextShape.text.split(" ").map(pair => pair.split(",").map(Number)) : []
                    readonly property int columns: cells.reduce((m, c) => Math.max(m, c[0] + 1), 1)
                    readonly property int rows: cells.reduce((m, c) => Math.max(m, c[1] + 1), 1)
                    readonly property real cell: Math.min(width / Math.max(columns, 2), height / Math.max(rows, 2))

                    Repeater {
                        model: hud.view.NextBox && hud.view.NextBox.visible ? nextArea.cells : []
                        delegate: Rectangle {
                            required property var modelData
                            x: (nextArea.width - nextArea.columns * nextArea.cell) / 2 + modelData[0] * nextArea.cell
                            y: (nextArea.height - nextArea.rows * nextArea.cell) / 2 + modelData[1] * nextArea.cell
                            width: nextArea.cell - 1
                            height: nextArea.cell - 1
                            radius: 2
                            color: hud.view.NextShape.tint
                            border.width: 1
                            border.color: Qt.darker(hud.view.NextShape.tint, 1.6)
                        }
                    }
                }
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 3
                Repeater {
                    model: [hud.view.Heart1, hud.view.Heart2, hud.view.Heart3].filter(h => h !== undefined)
                    delegate: Item {
                        id: heart
                        required property var modelData
                        readonly property bool full: modelData.visible
                        readonly property color fill: full ? Theme.danger : Theme.hudTrack
                        width: 18
                        height: 16
                        scale: full ? 1 : 0.85
                        Accessible.role: Accessible.Indicator
                        Accessible.name: full ? "Heart" : "Heart lost"
                        Behavior on scale { NumberAnimation { duration: Theme.normal; easing.type: Easing.OutBack } }

                        Rectangle { x: 4; y: 3; width: 10; height: 10; rotation: 45; color: heart.fill }
                        Rectangle { x: 1; y: 1; width: 9; height: 9; radius: 4.5; color: heart.fill }
                        Rectangle { x: 8; y: 1; width: 9; height: 9; radius: 4.5; color: heart.fill }
                        Rectangle { x: 3; y: 3; width: 3; height: 2; radius: 1; color: Theme.text; opacity: 0.7; visible: heart.full }
                    }
                }
            }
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
