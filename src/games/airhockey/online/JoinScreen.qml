import QtQuick
import QtQuick.Layouts
import Corvane

// The way into the online match, over the arena: the user's photo, Join, and the board and rules.
Hud {
    id: hud

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, 520)
        height: column.implicitHeight + 2 * Theme.margin
        radius: Theme.radius
        color: Theme.card
        opacity: 0.96

        ColumnLayout {
            id: column
            anchors { fill: parent; margins: Theme.margin }
            spacing: Theme.gap
            RowLayout {
                spacing: Theme.gap
                Avatar { source: hud.view.profileImage.source; size: 56; ring: true; initials: "Me" }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label { Layout.fillWidth: true; role: "title"; fitWords: true; text: "Air hockey online" }
                    Label { Layout.fillWidth: true; role: "caption"; muted: true; wrapMode: Text.WordWrap; text: "One to one: first to 5 goals, or the most in 3 minutes" }
                }
            }
            PrimaryButton { Layout.fillWidth: true; model: hud.view.JoinButton; Accessible.name: "Join" }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                visible: hud.view.StartingText.visible
                spacing: Theme.unit
                Spinner { running: parent.visible; size: 22 }
                Label { role: "label"; model: hud.view.StartingText }
            }
            GridLayout {
                Layout.fillWidth: true
                // Side by side where their words fit whole, one under another on a narrow screen.
                columns: column.width >= 460 ? 3 : 1
                columnSpacing: Theme.unit
                SecondaryButton { Layout.fillWidth: true; Layout.preferredWidth: 1; model: hud.view.BackButton; Accessible.name: "Back" }
                SecondaryButton { Layout.fillWidth: true; Layout.preferredWidth: 1; model: hud.view.LeaderboardButton; Accessible.name: "Leaderboard" }
                SecondaryButton { Layout.fillWidth: true; Layout.preferredWidth: 1; model: hud.view.InstructionsButton; Accessible.name: "How to play" }
            }
        }
    }
}
