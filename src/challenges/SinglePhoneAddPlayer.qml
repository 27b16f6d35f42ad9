import QtQuick
import QtQuick.Layouts
import Corvane

Dialog {
    id: dialog
    title: "Add a player"
    icon: "person-plus-fill"

    TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: dialog.view.nameField; label: "Player's name"; accessibleName: "Player's name" }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        SecondaryButton { Layout.fillWidth: true; model: dialog.view.CancelButton }
        PrimaryButton { Layout.fillWidth: true; model: dialog.view.AddButton }
    }
}
