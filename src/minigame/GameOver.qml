import QtQuick
import QtQuick.Layouts
import Corvane

// The result of a run: the time held and the score counting up over the game's picture, the best
// score, Play Again and the way back; a celebration when the best is beaten.
Rectangle {
    id: over

    property var view: null

    anchors.fill: parent
    color: Theme.background

    Picture {
        anchors.fill: parent
        model: over.view.GameImage
        opacity: 0.4
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.artScrimTop }
            GradientStop { position: 1; color: Theme.artScrimBottom }
        }
    }
    SecondaryButton {
        anchors { left: parent.left; top: parent.top; margins: Theme.margin }
        model: over.view.ButtonTxt
        Accessible.name: "Back"
    }
    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, Theme.contentMaxWidth)
        spacing: Theme.gap
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            model: over.view.gameName
            role: "title"
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: Theme.margin * 2
            HudScore { model: over.view.scoreValueText; caption: "Score" }
            HudScore { model: over.view.timeValueText; caption: "Time"; size: Theme.display }
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Icon { name: "trophy-fill"; size: 24; color: Theme.accent }
            Label { text: "Best"; muted: true }
            Label { model: over.view.topText; role: "heading"; tabular: true }
        }
        PrimaryButton { Layout.fillWidth: true; model: over.view.PlayAgainButton; Accessible.name: "Play again" }
        SecondaryButton { Layout.fillWidth: true; model: over.view.ShareButton; Accessible.name: "Share" }
    }
    Rectangle {
        anchors.fill: parent
        visible: over.view.BestScoreEffect.visible
        color: "transparent"
        border.width: 8
        border.color: Theme.accent
        SequentialAnimation on opacity {
            running: parent.visible
            loops: Animation.Infinite
            NumberAnimation { to: 0.3; duration: 250 }
            NumberAnimation { to: 1; duration: 250 }
        }
    }
    // The celebration is a pop-up: the result behind it dims, as behind any dialog.
    Rectangle {
        anchors.fill: parent
        visible: over.view.CongratsPop.visible
        color: Theme.scrim
    }
    Card {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, 360)
        visible: over.view.CongratsPop.visible
        Icon { Layout.alignment: Qt.AlignHCenter; name: "stars"; size: 48; color: Theme.accent }
        Label { Layout.alignment: Qt.AlignHCenter; text: "New best score!"; role: "title" }
        HudScore { Layout.alignment: Qt.AlignHCenter; model: over.view.topText }
        PrimaryButton { Layout.fillWidth: true; model: over.view.CongratsPopClose; Accessible.name: "Close" }
    }
    Card {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; margins: Theme.margin }
        width: Math.min(parent.width - 2 * Theme.margin, Theme.contentMaxWidth)
        visible: over.view.TipScreenPanel.visible
        Label { text: "Tip"; role: "heading" }
        Label {
            Layout.fillWidth: true
            text: "Next time, double tap the screen whenever you need a break: your workout so far is saved."
            muted: true
        }
        RowLayout {
            Layout.fillWidth: true
            Toggle { model: over.view.DontShowToggle }
            Label { text: "Don't show again"; muted: true }
            Item { Layout.fillWidth: true }
            PrimaryButton { model: over.view.TipDone; Accessible.name: "Got it" }
        }
    }
}
