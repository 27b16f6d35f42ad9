import QtQuick
import QtQuick.Layouts
import Corvane

// A level won: the level, its gift and its words, Menu and Next level.
Dialog {
    id: win

    title: win.view.LevelText.text + " cleared"
    icon: "trophy-fill"

    Icon {
        Layout.alignment: Qt.AlignHCenter
        name: win.view.LevelGift.icon
        size: 72
        color: Theme.coin
    }
    Label {
        Layout.fillWidth: true
        model: win.view.GiftInfo
        role: "heading"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        SecondaryButton { Layout.fillWidth: true; model: win.view.MenuRedirection; Accessible.name: "Menu" }
        PrimaryButton { Layout.fillWidth: true; model: win.view.NextLevel; Accessible.name: "Next level" }
    }
}
