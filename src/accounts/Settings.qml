import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "Settings"
    backModel: view.BackButton

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        Avatar { source: view.profilePic.source; size: 72; ring: true; initials: ""; backdrop: Theme.background }
        ColumnLayout {
            Layout.fillWidth: true
            SecondaryButton { model: view.ChangePhotoButton }
            Label { Layout.fillWidth: true; role: "caption"; muted: true; tabular: true; model: view.version }
        }
    }

    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Sound and reminders" }
    SwitchRow { model: view.musicToggle; detail: view.MusicToggleCheckmark.visible ? "On" : "Off" }
    SwitchRow { model: view.sfxToggle; detail: view.SoundToggleCheckmark.visible ? "On" : "Off" }
    SwitchRow { model: view.notificationToggle; detail: "A nudge at 7 pm while your streak runs" }
    Item { visible: false; property var marks: [view.MusicToggleBackground, view.SoundToggleBackground] }

    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Account" }
    SecondaryButton { model: view.EditProfileButton }
    SecondaryButton { model: view.ChangePasswordButton }
    SecondaryButton { model: view.ResetLogButton }
    SecondaryButton { model: view.LogOutButton }
    PrimaryButton { model: view.DeleteButton; danger: true }
}
