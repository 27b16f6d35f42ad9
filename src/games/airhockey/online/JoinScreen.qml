import QtQuick
import QtQuick.Layouts
import Corvane

// The way into the online match, over the arena: the user facing the opponent still to be found, the
// rules, Join, and the ways to the board and the instructions.
Hud {
    id: hud

    readonly property bool compact: height < 560

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, 440)
        height: column.implicitHeight + 2 * Theme.gap
        radius: Theme.radius
        color: Theme.card
        opacity: 0.96
        readonly property bool raisesControls: true

        ColumnLayout {
            id: column
            anchors { fill: parent; margins: Theme.gap }
            spacing: hud.compact ? Theme.unit : Theme.gap

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.unit
                IconButton { model: hud.view.BackButton; iconName: "chevron-left"; flat: true }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    role: "heading"
                    maximumLineCount: 1
                    // On the narrowest phones the title shrinks to fit between its two buttons.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Theme.label
                    text: "Air hockey online"
                }
                IconButton { model: hud.view.InstructionsButton; iconName: "question-circle"; flat: true }
            }

            // The user against the seat that the match will fill.
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: Theme.margin
                Avatar {
                    source: hud.view.profileImage.source
                    size: hud.compact ? 56 : 72
                    ring: true
                    initials: "Me"
                }
                Label { role: "title"; muted: true; text: "VS" }
                Item {
                    implicitWidth: hud.compact ? 56 : 72
                    implicitHeight: implicitWidth
                    Avatar { anchors.fill: parent; size: parent.width }
                    // A dashed rim: the seat is open until somebody joins.
                    Repeater {
                        model: 12
                        delegate: Rectangle {
                            required property int index
                            x: parent.width / 2 - width / 2 + (parent.width / 2 - 1) * Math.sin(index * Math.PI / 6)
                            y: parent.height / 2 - height / 2 - (parent.height / 2 - 1) * Math.cos(index * Math.PI / 6)
                            width: 4
                            height: 4
                            radius: 2
                            color: Theme.textFaint
                        }
                    }
                }
            }

            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                role: "caption"
                muted: true
                wrapMode: Text.WordWrap
                text: "One to one: first to 5 goals, or the most in 3 minutes"
            }

            PrimaryButton { Layout.fillWidth: true; model: hud.view.JoinButton; Accessible.name: "Join" }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredHeight: Theme.controlHeight
                visible: hud.view.StartingText.visible
                spacing: Theme.unit
                Spinner { running: parent.visible; size: 24 }
                Label { role: "label"; model: hud.view.StartingText }
            }
            SecondaryButton { Layout.fillWidth: true; model: hud.view.LeaderboardButton; Accessible.name: "Leaderboard" }
        }
    }
}
