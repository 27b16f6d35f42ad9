import QtQuick
import QtQuick.Layouts
import Corvane

// The level menu: twenty level buttons on a card, the chosen one spinning, with Back, the instruction
// video and the level board above and Start below.
Item {
    id: menu

    property var view: null
    readonly property bool coversScreen: true

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: Theme.background
        opacity: 0.94
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.gap
        anchors.topMargin: Theme.safeTop + Theme.unit
        anchors.bottomMargin: Theme.safeBottom + Theme.unit
        spacing: Theme.unit

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.unit
            IconButton { model: menu.view.BackBtn; iconName: "arrow-left"; label: "Back" }
            Label { Layout.fillWidth: true; text: "ZADERA VUZAV"; role: "title"; horizontalAlignment: Text.AlignHCenter }
            IconButton { model: menu.view.InstructionBtn; iconName: "play-circle-fill"; label: "How to play" }
            IconButton { model: menu.view.LeaderboardBtn; iconName: "trophy-fill"; label: "Level board" }
        }

        Card {
            Layout.fillWidth: true
            Layout.fillHeight: true
            GridLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                columns: 10
                rowSpacing: Theme.unit
                columnSpacing: Theme.unit
                Repeater {
                    model: 20
                    delegate: Item {
                        id: cell
                        required property int index
                        readonly property var badge: menu.view["LevelIndicator" + (index + 1)]
                        readonly property var star: menu.view["Achievement" + (index + 1)]
                        readonly property bool done: badge.icon === "check-circle-fill" || badge.icon === "check-circle"
                        readonly property bool spinning: badge.animationState === "spin"
                        // The chosen level's badge turns once every twelve seconds.
                        property real turn
                        NumberAnimation on turn {
                            running: cell.spinning
                            from: 0
                            to: 360
                            duration: 12000
                            loops: Animation.Infinite
                        }
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.minimumHeight: Theme.touch
                        ButtonBase {
                            anchors.fill: parent
                            model: menu.view["Level" + (cell.index + 1)]
                            fill: cell.spinning ? Theme.cardPressed : Theme.cardRaised
                            Accessible.name: "Level " + (cell.index + 1)
                            contentItem: Item {
                                Icon {
                                    anchors.centerIn: parent
                                    anchors.verticalCenterOffset: -6
                                    name: cell.badge.icon
                                    size: 26
                                    color: cell.done ? Theme.accent : cell.badge.icon === "lock-fill" ? Theme.textFaint : Theme.coin
                                    rotation: cell.spinning ? cell.turn : 0
                                }
                                Icon {
                                    anchors { right: parent.right; top: parent.top }
                                    visible: cell.star.visible
                                    name: cell.star.icon
                                    size: cell.star.nativeSize ? 20 : 14
                                    color: Theme.coin
                                }
                                Label {
                                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
                                    text: cell.index + 1
                                    role: "caption"
                                    tabular: true
                                    muted: true
                                }
                            }
                        }
                    }
                }
            }
        }

        PrimaryButton {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 280
            model: menu.view.StartBtn
            Accessible.name: "Start"
        }
    }
}
