import QtQuick
import QtQuick.Layouts
import Corvane

// The share card, centred on the screen in both orientations: the capture takes the centre.
Item {
    id: root
    property var view: null
    anchors.fill: parent
    visible: view.fbSharePopUp.visible

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        visible: view.fbBg.visible
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, parent.height * 0.6, 420)
        height: width * 1400 / 900
        radius: Theme.radius
        color: Theme.card
        clip: true

        Picture {
            id: game
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: parent.height * 0.36
            model: view.GameImage
        }
        Picture {
            anchors { left: parent.left; top: parent.top; margins: Theme.gap }
            width: parent.width * 0.4
            height: width / 3
            fillMode: Image.PreserveAspectFit
            model: view.GameLogoImage
        }
        Avatar {
            anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: game.bottom }
            size: card.width * 0.3
            ring: true
            source: view.PhotoImage.source
        }

        ColumnLayout {
            anchors { left: parent.left; right: parent.right; bottom: buttons.top; margins: Theme.margin }
            spacing: Theme.gap
            Picture { Layout.alignment: Qt.AlignHCenter; Layout.preferredWidth: card.width * 0.5; Layout.preferredHeight: card.width * 0.25; fillMode: Image.PreserveAspectFit; model: view.plank }
            Picture { Layout.alignment: Qt.AlignHCenter; Layout.preferredWidth: card.width * 0.3; Layout.preferredHeight: card.width * 0.3; fillMode: Image.PreserveAspectFit; model: view.Squat }
            RowLayout {
                Layout.fillWidth: true
                Repeater {
                    model: [
                        { caption: "Score", value: view.scoreValueText },
                        { caption: view.levelText.text, value: view.highScoreValueText },
                        { caption: "Time", value: view.timeValueText }
                    ]
                    delegate: ColumnLayout {
                        required property var modelData
                        Layout.fillWidth: true
                        Label { Layout.alignment: Qt.AlignHCenter; role: "caption"; muted: true; text: modelData.caption }
                        Label { Layout.alignment: Qt.AlignHCenter; role: "display"; tabular: true; model: modelData.value }
                    }
                }
            }
        }

        RowLayout {
            id: buttons
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.gap }
            IconButton { model: view.cameraButton; iconName: "camera"; label: "Take a photo" }
            PrimaryButton { model: view.shareButton }
            IconButton { model: view.closebutton; iconName: "x-lg"; label: "Close" }
        }
    }
}
