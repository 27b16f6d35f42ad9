import QtQuick
import QtQuick.Layouts
import Corvane

// The start of a run: the game's picture behind its logo and title, the best score and time, the run
// kind, Play, and the big 3-2-1 while the game loads.
Rectangle {
    id: start

    property var view: null
    readonly property bool wide: width > height
    // A turned phone leaves little height: smaller type and tighter rows.
    readonly property bool compact: height < 500
    // The back caption and "How to play" side by side would not fit: the instructions become an icon.
    readonly property bool narrow: backButton.implicitWidth + howTo.implicitWidth + Theme.gap > topBar.width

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
    // The way back and the instructions; where both captions do not fit the instructions shrink to an
    // icon, so that the longest back caption keeps its words.
    RowLayout {
        id: topBar
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            leftMargin: Theme.margin + Theme.safeLeft
            rightMargin: Theme.margin + Theme.safeRight
            topMargin: Theme.margin + Theme.safeTop
        }
        spacing: Theme.gap
        SecondaryButton {
            id: backButton
            Layout.fillWidth: false
            Layout.maximumWidth: topBar.width - Theme.touch - Theme.gap
            leftPadding: Theme.gap
            rightPadding: Theme.gap
            model: start.view.ButtonTxt
            Accessible.name: "Back"
        }
        Item { Layout.fillWidth: true }
        SecondaryButton {
            id: howTo
            visible: !start.narrow && start.view.Instructions.visible
            Layout.fillWidth: false
            model: start.view.Instructions
            Accessible.name: "How to play"
        }
        IconButton {
            visible: start.narrow && start.view.Instructions.visible
            model: start.view.Instructions
            iconName: "question-lg"
            label: "How to play"
        }
    }

    // The game above its choice and Play; side by side on a turned phone.
    Item {
        id: stage
        opacity: countDown.visible ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: Theme.normal } }
        anchors {
            left: parent.left
            right: parent.right
            top: topBar.bottom
            bottom: parent.bottom
            leftMargin: Theme.margin + Theme.safeLeft
            rightMargin: Theme.margin + Theme.safeRight
            bottomMargin: Theme.margin + Theme.safeBottom
        }
        GridLayout {
            anchors.centerIn: parent
            width: Math.min(parent.width, start.wide ? 880 : Theme.contentMaxWidth)
            columns: start.wide ? 2 : 1
            columnSpacing: Theme.margin
            rowSpacing: start.compact ? Theme.unit : Theme.gap

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignVCenter
                spacing: start.compact ? Theme.unit : Theme.gap
                Picture {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Math.min(stage.width * (start.wide ? 0.4 : 0.6), 320)
                    Layout.preferredHeight: Math.min(Layout.preferredWidth * 0.4, stage.height * 0.22)
                    model: start.view.GameLogoImage
                    fillMode: Image.PreserveAspectFit
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    model: start.view.GameName
                    role: start.compact ? "title" : "display"
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    fitWords: true
                    minimumPixelSize: Theme.heading
                }
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: Theme.margin
                    visible: start.view.TopObj.visible
                    HudScore { model: start.view.TopScore; caption: "Best score"; size: start.compact ? Theme.heading : Theme.title }
                    HudScore { model: start.view.TopTime; caption: "Best time"; size: start.compact ? Theme.heading : Theme.title }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignVCenter
                spacing: start.compact ? Theme.unit * 1.5 : Theme.gap
                Segmented {
                    Layout.fillWidth: true
                    visible: start.view.ToggleGroup.visible && (start.view.Endurance.visible || start.view.Countdown.visible)
                    models: [start.view.Endurance, start.view.Countdown]
                }
                Segmented {
                    Layout.fillWidth: true
                    visible: start.view.GameModes.visible
                    models: [start.view.DynamicMode, start.view.StaticMode, start.view.FreestyleMode]
                }
                Segmented {
                    Layout.fillWidth: true
                    visible: start.view.QualitySettingsGroup.visible
                    models: [start.view.LowQuality, start.view.MediumQuality, start.view.HighQuality]
                }
                PrimaryButton {
                    Layout.fillWidth: true
                    model: start.view.Play
                    Accessible.name: "Play"
                }
            }
        }
    }
    // The 3-2-1 takes the screen: the choices behind it step back under a scrim, so that the figures
    // never stand over a toggle.
    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        opacity: countDown.visible ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Theme.normal } }
    }
    Label {
        id: countDown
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
    // The tip lies over the screen as a sheet: the screen dims under it and waits until it is read.
    Rectangle {
        anchors.fill: parent
        visible: tip.visible
        color: Theme.scrim
        MouseArea { anchors.fill: parent }
    }
    Card {
        id: tip
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.margin + Theme.safeBottom }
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
            spacing: Theme.unit * 1.5
            Toggle { model: start.view.DontShowToggle }
            Label { Layout.fillWidth: true; text: "Don't show again"; muted: true; lineHeight: 1 }
            PrimaryButton { Layout.fillWidth: false; model: start.view.TipDone; Accessible.name: "Got it" }
        }
    }
}
