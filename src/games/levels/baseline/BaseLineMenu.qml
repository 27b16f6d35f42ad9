import QtQuick
import QtQuick.Layouts
import Corvane

// The level menu over the mountain: a strip of the twenty camps, the chosen camp's gift and target
// time, Start with its 3-2-1, the board, the instruction clip and Back.
Panel {
    id: menu

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.artScrimBottom }
            GradientStop { position: 1; color: Theme.cardRaised }
        }
    }
    Picture {
        anchors.fill: parent
        model: menu.view.Backdrop
        fillMode: Image.PreserveAspectCrop
    }
    Rectangle { anchors.fill: parent; color: Theme.artScrimTop }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: Theme.safeTop + Theme.unit
        anchors.bottomMargin: Theme.safeBottom + Theme.unit
        anchors.leftMargin: Theme.safeLeft + Theme.margin
        anchors.rightMargin: Theme.safeRight + Theme.margin
        spacing: Theme.unit

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.unit
            IconButton { model: menu.view.BackBtn; iconName: "chevron-left"; label: "Back"; flat: true }
            Label { Layout.fillWidth: true; role: "title"; text: "BASELINE" }
            SecondaryButton { model: menu.view.InstructionBtn }
            SecondaryButton { model: menu.view.LeaderboardBtn }
        }

        // The strip: four camps to a view, moved to keep the chosen one in sight.
        Item {
            id: stripView
            Layout.fillWidth: true
            Layout.preferredHeight: 118
            clip: true
            Row {
                id: strip
                x: menu.view.ScrollRect.value * stripView.width / (4 * 192)
                Behavior on x { NumberAnimation { duration: Theme.normal; easing.type: Easing.OutCubic } }
                Repeater {
                    model: menu.view.Levels.rows
                    delegate: Item {
                        id: camp
                        required property var row
                        required property int index
                        width: stripView.width / 4
                        height: stripView.height
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: 4
                            radius: Theme.radius
                            color: Theme.text
                            opacity: 0.06 + 0.22 * camp.row.Overlay.alpha
                            border.width: camp.row.Overlay.alpha > 0.5 ? 2 : 0
                            border.color: Theme.accent
                        }
                        ColumnLayout {
                            anchors.centerIn: parent
                            spacing: 2
                            Item {
                                Layout.alignment: Qt.AlignHCenter
                                implicitWidth: 54
                                implicitHeight: 54
                                Picture {
                                    anchors.fill: parent
                                    model: camp.row.LevelIndicator
                                    fillMode: Image.PreserveAspectFit
                                }
                                Label {
                                    anchors.centerIn: parent
                                    role: "heading"
                                    tabular: true
                                    visible: camp.row.LevelBtn.interactive
                                    text: camp.row.LevelBtn.text
                                }
                                Picture {
                                    anchors.centerIn: parent
                                    width: 26
                                    height: 26
                                    model: camp.row.Icon
                                    fillMode: Image.PreserveAspectFit
                                    visible: camp.row.CloseIcon.visible
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    enabled: camp.row.LevelBtn.interactive
                                    onClicked: camp.row.LevelBtn.click()
                                    Accessible.role: Accessible.Button
                                    Accessible.name: "Level " + camp.row.LevelBtn.text
                                }
                            }
                            Label {
                                Layout.alignment: Qt.AlignHCenter
                                horizontalAlignment: Text.AlignHCenter
                                role: "caption"
                                muted: !camp.row.TabBtn.interactive
                                model: camp.row.Level
                                MouseArea {
                                    anchors.fill: parent
                                    enabled: camp.row.TabBtn.interactive
                                    onClicked: camp.row.TabBtn.click()
                                }
                            }
                        }
                    }
                }
            }
        }

        // The chosen camp.
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: Theme.gap
            Repeater {
                model: menu.view.Levels.rows
                delegate: Card {
                    id: detail
                    required property var row
                    visible: detail.row.Detail.visible
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.gap
                        Picture {
                            Layout.preferredWidth: 96
                            Layout.preferredHeight: 96
                            model: detail.row.LevelIcon
                            fillMode: Image.PreserveAspectFit
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label { role: "heading"; model: detail.row.DetailLevel }
                            Label { role: "body"; text: "Gift: " + detail.row.DetailGift.text }
                            Label { role: "caption"; muted: true; model: detail.row.DetailTime }
                        }
                    }
                }
            }
            ColumnLayout {
                spacing: Theme.unit
                Layout.preferredWidth: 200
                PrimaryButton { model: menu.view.StartBtn; Layout.fillWidth: true }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    visible: menu.view.CountDownObj.visible
                    role: "display"
                    tabular: true
                    model: menu.view.countDownText
                }
            }
        }
    }

    // How to play.
    Card {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, 520)
        visible: menu.view.InstructionBox.visible
        Label { role: "heading"; text: "How to play" }
        Label {
            Layout.fillWidth: true
            role: "body"
            wrapMode: Text.WordWrap
            text: "Tilt the board to move the rope ring. Keep the little climber inside it as it follows the trail; three seconds outside ends the climb."
        }
        PrimaryButton { model: menu.view.CloseInstructionBtn }
    }
}
