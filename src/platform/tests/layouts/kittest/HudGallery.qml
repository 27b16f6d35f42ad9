import QtQuick
import Corvane

Hud {
    id: hud

    // Stands in for the game world behind the HUD.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -Theme.margin
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.cardPressed }
            GradientStop { position: 1; color: Theme.background }
        }
    }
    HudClock {
        id: clock
        anchors { left: parent.left; top: parent.top }
        model: view.Clock
        warning: true
    }
    HudScore {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: hud.landscape ? 0 : clock.height + Theme.unit }
        model: view.Score
        caption: "Score"
    }
    Gauge {
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: 20
        height: parent.height * 0.4
        vertical: true
        model: view.Power
    }
    HudPrompt {
        anchors.centerIn: parent
        model: view.Prompt
    }
    WarningBox {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.margin }
        width: Math.min(implicitWidth, parent.width)
        model: view.Warning
    }
    FloatingScore {
        id: floating
        anchors.fill: parent
        Component.onCompleted: floating.show("+10", width / 2, height * 0.62)
    }
}
