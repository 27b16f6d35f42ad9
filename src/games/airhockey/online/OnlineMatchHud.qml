import QtQuick
import QtQuick.Layouts
import Corvane

// The online match: the two scores either side of the clock at the top, the goal banner, the
// bad-connection warning in a corner clear of the table, the message box and the quit pop-up.
Hud {
    id: hud

    RowLayout {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top }
        spacing: Theme.margin
        HudScore { model: hud.view.HostScore; caption: "Host" }
        HudClock { model: hud.view.ClockText }
        HudScore { model: hud.view.ClientScore; caption: "Guest"; color: Theme.danger }
    }
    WarningBox {
        anchors { right: parent.right; top: parent.top }
        text: "Slow connection"
        visible: hud.view.WarningScreen.visible
    }
    HudPrompt {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: Theme.margin * 4 }
        text: "GOAL!"
        accent: true
        visible: hud.view.GoalAnim.visible
    }
    Dialog {
        view: hud.view
        visible: hud.view.MessageBox.visible
        titleModel: hud.view.MessageHeading
        messageModel: hud.view.MessageBody
        PrimaryButton { Layout.fillWidth: true; model: hud.view.MessageButton }
    }
    Dialog {
        view: hud.view
        visible: hud.view.QuitPopUp.visible
        title: "You left the match"
        message: "It counts as a loss."
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            SecondaryButton { Layout.fillWidth: true; model: hud.view.QuitHome; Accessible.name: "Home" }
            PrimaryButton { Layout.fillWidth: true; model: hud.view.QuitPlayAgain; Accessible.name: "Play again" }
        }
    }
}
