import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "Challenge"
    backModel: view.BackButton

    Card {
        Layout.fillWidth: true
        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; role: "title"; wrapMode: Text.Wrap; model: view.challengeName }
            Badge { text: view.kindText.text }
        }
        Label { Layout.fillWidth: true; role: "caption"; muted: true; tabular: true; model: view.datesText }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.unit
            // By the first line of the day's time, which may wrap: a row centred on a wrapped label
            // kept the height of its lines at the width before a turn.
            Icon { Layout.alignment: Qt.AlignTop; name: "stopwatch-fill"; color: Theme.accent; size: 20 }
            Label { Layout.fillWidth: true; role: "label"; tabular: true; model: view.todayText }
        }
        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; role: "caption"; muted: true; tabular: true; model: view.groupCodeText }
            IconButton { model: view.CopyButton; iconName: "clipboard"; flat: true }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.unit
        SecondaryButton { Layout.fillWidth: true; model: view.InviteButton }
        SecondaryButton { Layout.fillWidth: true; model: view.EditTimeButton; visible: view.EditTimeButton.visible }
        SecondaryButton { Layout.fillWidth: true; model: view.LeaveButton }
    }

    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Members" }
    Label { Layout.fillWidth: true; muted: true; wrapMode: Text.Wrap; model: view.noMembers }
    MemberList { model: view.members }

    footer: PrimaryButton { model: view.PlayButton }
}
