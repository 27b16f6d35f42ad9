import QtQuick
import QtQuick.Layouts
import Corvane

// The level menu over the mountain: a strip of the twenty camps, the chosen camp's gift and target
// time, Start with its 3-2-1, the board, the instruction clip and Back.
Panel {
    id: menu
    coversScreen: true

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
        id: page
        anchors.fill: parent
        anchors.topMargin: Theme.safeTop + Theme.unit
        anchors.bottomMargin: Theme.safeBottom + Theme.unit
        anchors.leftMargin: Theme.safeLeft + Theme.margin
        anchors.rightMargin: Theme.safeRight + Theme.margin
        spacing: Theme.unit

        // Upright, the title and the two buttons have no room in one row: the buttons take a row of
        // their own under it, sharing it equally, rather than cutting their captions short.
        readonly property bool narrow: width < 560
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.unit
            IconButton { model: menu.view.BackBtn; iconName: "chevron-left"; label: "Back"; flat: true }
            Label { Layout.fillWidth: true; role: "title"; wrapMode: Text.NoWrap; text: "BASELINE" }
            SecondaryButton { visible: !page.narrow && model.visible; Layout.fillWidth: false; model: menu.view.InstructionBtn }
            SecondaryButton { visible: !page.narrow && model.visible; Layout.fillWidth: false; model: menu.view.LeaderboardBtn }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: page.narrow
            spacing: Theme.unit
            SecondaryButton { Layout.preferredWidth: 1; Layout.minimumWidth: 0; model: menu.view.InstructionBtn }
            SecondaryButton { Layout.preferredWidth: 1; Layout.minimumWidth: 0; model: menu.view.LeaderboardBtn }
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
                        // The menus' card over the bright sky, so that every camp's name reads; the
                        // chosen camp is raised and ringed in the accent.
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: Theme.unit / 2
                            radius: Theme.radius
                            color: camp.row.Overlay.alpha > 0.5 ? Theme.cardRaised : Theme.card
                            opacity: 0.92
                            border.width: camp.row.Overlay.alpha > 0.5 ? 2 : 0
                            border.color: Theme.accent
                            Behavior on color { ColorAnimation { duration: Theme.fast } }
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

        // The mountain shows between the strip and the chosen camp.
        Item { Layout.fillHeight: true }

        // The chosen camp, with Start and its 3-2-1 on the same card: beside the camp where the card is
        // wide, under it on an upright phone, where beside it the camp's words had no room.
        Card {
            id: chosen
            readonly property bool besideCamp: width >= 560
            Layout.fillWidth: true
            GridLayout {
                Layout.fillWidth: true
                columns: chosen.besideCamp ? 2 : 1
                columnSpacing: Theme.gap
                rowSpacing: Theme.gap
                Repeater {
                    model: menu.view.Levels.rows
                    delegate: RowLayout {
                        id: detail
                        required property var row
                        visible: detail.row.Detail.visible
                        Layout.fillWidth: true
                        spacing: Theme.gap
                        Picture {
                            Layout.preferredWidth: 72
                            Layout.preferredHeight: 72
                            model: detail.row.LevelIcon
                            fillMode: Image.PreserveAspectFit
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.unit / 2
                            // One line each: a row does not follow a label's new height after a turn.
                            Label { Layout.fillWidth: true; role: "heading"; wrapMode: Text.NoWrap; model: detail.row.DetailLevel }
                            Label { Layout.fillWidth: true; role: "body"; wrapMode: Text.NoWrap; text: "Gift: " + detail.row.DetailGift.text }
                            Label { Layout.fillWidth: true; role: "caption"; muted: true; tabular: true; wrapMode: Text.NoWrap; model: detail.row.DetailTime }
                        }
                    }
                }
                Item {
                    Layout.fillWidth: !chosen.besideCamp
                    Layout.preferredWidth: chosen.besideCamp ? 200 : -1
                    Layout.preferredHeight: Theme.controlHeight
                    PrimaryButton {
                        anchors.fill: parent
                        model: menu.view.StartBtn
                    }
                    Label {
                        anchors.centerIn: parent
                        visible: menu.view.CountDownObj.visible
                        role: "display"
                        tabular: true
                        color: Theme.accent
                        model: menu.view.countDownText
                    }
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
