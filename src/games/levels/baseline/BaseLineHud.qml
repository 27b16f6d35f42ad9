import QtQuick
import Corvane

// The baseline HUD: the level's score top left with the level beside it, the clock top right, and the
// trail's name in the middle for the first seconds of a level.
Hud {
    id: hud

    Row {
        id: top
        anchors { left: parent.left; top: parent.top }
        spacing: Theme.margin
        HudScore {
            model: hud.view.ScoreValue
            caption: "Score"
        }
        HudScore {
            model: hud.view.Level
            caption: "Level"
            color: Theme.accent
        }
    }
    HudClock {
        id: clock
        anchors { right: parent.right; top: parent.top }
        model: hud.view.TimerText
        warning: false
    }
    HudPrompt {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        atFoot: true
        visible: hud.view.Info.visible
        text: "Keep the climber inside the ring"
    }
}
