import QtQuick
import QtQuick.Layouts
import Corvane

// The lobby: both sides' photos and names facing each other, the status and its count-down, Cancel,
// and the two messages when the other phone or the connection goes.
Hud {
    id: hud

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, 520)
        height: column.implicitHeight + 2 * Theme.margin
        radius: Theme.radius
        color: Theme.card
        opacity: 0.96
        readonly property bool raisesControls: true

        ColumnLayout {
            id: column
            anchors { fill: parent; margins: Theme.margin }
            spacing: Theme.gap
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.margin
                // The two sides share the card's width evenly, whatever their names; a name too long
                // for its half takes a second line rather than losing its end.
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    spacing: Theme.unit
                    Avatar { Layout.alignment: Qt.AlignHCenter; source: hud.view.PlayerProfilePicture.source; size: 72; ring: true; initials: hud.view.PlayerName.text || "Me" }
                    Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; role: "label"; maximumLineCount: 2; model: hud.view.PlayerName }
                }
                // Level with the photos, however many lines the names under them take.
                Label { Layout.alignment: Qt.AlignTop; Layout.topMargin: (72 - height) / 2; role: "title"; muted: true; text: "VS" }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 1
                    spacing: Theme.unit
                    // While the search goes on (Cancel still offered) the seat shows a figure, not the
                    // letters of "Waiting...".
                    Avatar {
                        Layout.alignment: Qt.AlignHCenter
                        source: hud.view.OpponentProfilePicture.source
                        size: 72
                        ring: !hud.view.CancelBtn.visible
                        initials: hud.view.CancelBtn.visible ? "" : hud.view.OpponentName.text
                    }
                    Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; role: "label"; maximumLineCount: 2; model: hud.view.OpponentName }
                }
            }
            Label { Layout.alignment: Qt.AlignHCenter; role: "heading"; model: hud.view.Status }
            Label { Layout.alignment: Qt.AlignHCenter; role: "display"; tabular: true; model: hud.view.CountDown; color: Theme.accent }
            SecondaryButton { Layout.fillWidth: true; model: hud.view.CancelBtn; Accessible.name: "Cancel" }
        }
    }

    Dialog {
        view: hud.view
        visible: hud.view.MessageScreen.visible
        title: "Opponent left"
        messageModel: hud.view.MessageText
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            SecondaryButton { Layout.fillWidth: true; model: hud.view.MenuButton; Accessible.name: "Menu" }
            PrimaryButton { Layout.fillWidth: true; model: hud.view.TryAgainButton; Accessible.name: "Try again" }
        }
    }
    Dialog {
        view: hud.view
        visible: hud.view.MessageScreen1.visible
        title: "Connection lost"
        messageModel: hud.view.Message1Text
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.unit
            PrimaryButton { Layout.fillWidth: true; model: hud.view.TryAgainButton; Accessible.name: "Try again" }
            SecondaryButton { Layout.fillWidth: true; model: hud.view.ExitButton; Accessible.name: "Play the computer" }
            SecondaryButton { Layout.fillWidth: true; model: hud.view.MenuButton; Accessible.name: "Menu" }
        }
    }
}
