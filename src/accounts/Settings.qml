import QtQuick
import QtQuick.Layouts
import Corvane

// Settings: whose they are (photo, name, e-mail), the switches, then the account's actions grouped in
// one card with the one that cannot be undone set apart, and the version at the foot.
Screen {
    title: "Settings"
    backModel: view.BackButton

    Card {
        Layout.fillWidth: true
        padding: Theme.gap
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            Avatar {
                source: view.profilePic.source
                size: 72
                ring: true
                initials: view.userName.text
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label { Layout.fillWidth: true; role: "heading"; maximumLineCount: 1; model: view.userName }
                Label { Layout.fillWidth: true; role: "caption"; muted: true; maximumLineCount: 1; elide: Text.ElideMiddle; model: view.userEmail }
            }
        }
        SecondaryButton {
            Layout.topMargin: Theme.unit
            model: view.ChangePhotoButton
            outline: true
            implicitHeight: Theme.touch
        }
    }

    Label { Layout.fillWidth: true; Layout.topMargin: Theme.unit; role: "caption"; muted: true; font.weight: Font.DemiBold; text: "Sound and reminders" }
    SwitchRow { model: view.musicToggle; detail: view.MusicToggleCheckmark.visible ? "On" : "Off" }
    SwitchRow { model: view.sfxToggle; detail: view.SoundToggleCheckmark.visible ? "On" : "Off" }
    SwitchRow { model: view.notificationToggle; detail: "A nudge at 7 pm while your streak runs" }
    Item { visible: false; property var marks: [view.MusicToggleBackground, view.SoundToggleBackground] }

    Label { Layout.fillWidth: true; Layout.topMargin: Theme.unit; role: "caption"; muted: true; font.weight: Font.DemiBold; text: "Account" }
    Card {
        Layout.fillWidth: true
        padding: 0
        spacing: 0
        ListRow { Layout.fillWidth: true; model: view.EditProfileButton; title: model.text; icon: "person" }
        ListRow { Layout.fillWidth: true; model: view.ChangePasswordButton; title: model.text; icon: "key" }
        ListRow { Layout.fillWidth: true; model: view.ResetLogButton; title: model.text; icon: "arrow-counterclockwise" }
        ListRow { Layout.fillWidth: true; model: view.LogOutButton; title: model.text; icon: "box-arrow-right" }
    }
    Card {
        Layout.fillWidth: true
        padding: 0
        ListRow { Layout.fillWidth: true; model: view.DeleteButton; title: model.text; icon: "trash3"; danger: true; chevron: false }
    }
    Label {
        Layout.fillWidth: true
        Layout.topMargin: Theme.unit
        horizontalAlignment: Text.AlignHCenter
        role: "caption"
        muted: true
        tabular: true
        model: view.version
    }
}
