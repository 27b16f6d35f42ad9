import QtQuick
import QtQuick.Layouts
import Corvane

// The start of a run: the game's picture behind its logo and title, the best score and time, the run
// kind, Play, and the big 3-2-1 while the game loads.
Rectangle {
    id: start

    property var view: null

    anchors.fill: parent
    color: Theme.background

    Picture {
        anchors.fill: parent
        model: start.view.background
        opacity: 0.55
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
        model: start.view.ButtonTxt
        Accessible.name: "Back"
    }
    SecondaryButton {
        anchors { right: parent.right; top: parent.top; margins: Theme.margin }
        model: start.view.Instructions
        Accessible.name: "How to play"
    }
    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, Theme.contentMaxWidth)
        spacing: Theme.gap

        Picture {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(start.width * 0.6, 320)
            Layout.preferredHeight: Layout.preferredWidth * 0.4
            model: start.view.GameLogoImage
            fillMode: Image.PreserveAspectFit
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            model: start.view.GameName
            role: "display"
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: Theme.margin
            visible: start.view.TopObj.visible
            HudScore { model: start.view.TopScore; caption: "Best score"; size: Theme.title }
            HudScore { model: start.view.TopTime; caption: "Best time"; size: Theme.title }
        }
        Segmented {
            Layout.fillWidth: true
            visible: start.view.ToggleGroup.visible && (start.view.Endurance.visible || start.view.Countdown.visible)
            models: [start.view.Endurance, start.view.Countdown]
        }
        PrimaryButton {
            Layout.fillWidth: true
            model: start.view.Play
            Accessible.name: "Play"
        }
    }
    Label {
        anchors.centerIn: parent
        model: start.view.countDownText
        tabular: true
        font.pixelSize: Theme.hudScore * 2
        font.weight: Font.Black
        color: Theme.accent
        style: Text.Outline
        styleColor: Theme.hudShadow
        onTextChanged: beat.restart()
        SequentialAnimation on scale {
            id: beat
            running: false
            NumberAnimation { from: 1.6; to: 1; duration: 400; easing.type: Easing.OutBack }
        }
    }
    Card {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; margins: Theme.margin }
        width: Math.min(parent.width - 2 * Theme.margin, Theme.contentMaxWidth)
        visible: start.view.TipScreenPanel.visible
        Label { text: "Tip"; role: "heading" }
        Label {
            Layout.fillWidth: true
            text: "Tilt the board to steer and twist it left and right when asked. Double tap the screen to pause: you can then restart or end your workout."
            muted: true
        }
        RowLayout {
            Layout.fillWidth: true
            Toggle { model: start.view.DontShowToggle }
            Label { text: "Don't show again"; muted: true }
            Item { Layout.fillWidth: true }
            PrimaryButton { model: start.view.TipDone; Accessible.name: "Got it" }
        }
    }
}
