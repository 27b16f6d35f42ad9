import QtQuick
import QtQuick.Layouts
import Corvane

// The share card, centred on the screen in both orientations: the capture takes the centre. The card is
// laid out on a canvas of 300 x 467 points and scaled to the size that the controller gives it.
Item {
    id: root
    property var view: null
    // Open, the card is modal and covers the screen: a dialog under it waits for it to close.
    readonly property bool coversScreen: true
    // Under another card (a question asked over it) the card waits, unseen, as a dialog does.
    readonly property bool waiting: {
        const frame = root.parent
        return frame ? frame.waiting === true : false
    }
    anchors.fill: parent
    visible: view.fbSharePopUp.visible
    opacity: waiting ? 0 : 1

    readonly property real designWidth: 300
    readonly property real designHeight: designWidth * view.fbSharePopUp.height / Math.max(1, view.fbSharePopUp.width)

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        visible: view.fbBg.visible
        // Touches stay on the card while it is open.
        MouseArea { anchors.fill: parent }
    }

    Item {
        id: frame
        anchors.centerIn: parent
        width: view.fbSharePopUp.width
        height: view.fbSharePopUp.height

        Rectangle {
            id: card
            width: root.designWidth
            height: root.designHeight
            anchors.centerIn: parent
            scale: frame.width / root.designWidth
            radius: Theme.radius
            color: Theme.card
            clip: true

            // The game's world with its lettering.
            Item {
                id: hero
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 176
                Picture { anchors.fill: parent; model: view.GameImage }
                Rectangle {
                    anchors.fill: parent
                    gradient: Gradient {
                        GradientStop { position: 0.45; color: "transparent" }
                        GradientStop { position: 1; color: Theme.card }
                    }
                }
                Picture {
                    anchors { left: parent.left; top: parent.top; margins: Theme.gap }
                    width: 150
                    height: 50
                    fillMode: Image.PreserveAspectFit
                    model: view.GameLogoImage
                }
            }
            Avatar {
                id: photo
                anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: hero.bottom }
                size: 96
                ring: true
                source: view.PhotoImage.source
            }
            Item {
                id: figure
                anchors { top: photo.bottom; topMargin: Theme.unit; horizontalCenter: parent.horizontalCenter }
                width: 150
                height: 68
                Picture { anchors.fill: parent; fillMode: Image.PreserveAspectFit; model: view.plank }
                Picture { anchors.fill: parent; fillMode: Image.PreserveAspectFit; model: view.Squat }
            }
            RowLayout {
                id: figures
                anchors { left: parent.left; right: parent.right; top: figure.bottom; topMargin: Theme.unit; leftMargin: Theme.gap; rightMargin: Theme.gap }
                spacing: Theme.unit
                Repeater {
                    model: [
                        { caption: "Score", value: view.scoreValueText },
                        { caption: view.levelText.text, value: view.highScoreValueText },
                        { caption: "Time", value: view.timeValueText }
                    ]
                    delegate: Rectangle {
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: 68
                        radius: Theme.radiusSmall
                        color: Theme.cardRaised
                        Column {
                            anchors.centerIn: parent
                            spacing: 2
                            Label { anchors.horizontalCenter: parent.horizontalCenter; role: "caption"; muted: true; text: modelData.caption }
                            Label {
                                anchors.horizontalCenter: parent.horizontalCenter
                                role: "heading"
                                tabular: true
                                wrapMode: Text.NoWrap
                                model: modelData.value
                            }
                        }
                    }
                }
            }
            // The maker's mark, which the buttons cover until they hide for the picture.
            Row {
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.gap + 12 }
                spacing: Theme.unit
                Picture {
                    width: 24
                    height: 24
                    fillMode: Image.PreserveAspectFit
                    model: view.brandMark
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label { text: "Trained on Corvane"; role: "label"; muted: true; anchors.verticalCenter: parent.verticalCenter }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 72
                color: Theme.card
                visible: view.shareButton.visible || view.closebutton.visible
                RowLayout {
                    anchors { fill: parent; leftMargin: Theme.gap; rightMargin: Theme.gap }
                    spacing: Theme.unit
                    IconButton { model: view.cameraButton; iconName: "camera"; label: "Take a photo" }
                    Item { Layout.fillWidth: true; visible: !view.cameraButton.visible }
                    PrimaryButton { Layout.fillWidth: true; model: view.shareButton }
                    IconButton { model: view.closebutton; iconName: "x-lg"; label: "Close" }
                }
            }
        }
    }
}
