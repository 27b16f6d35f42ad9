import QtQuick
import QtQuick.Layouts
import Corvane

Dialog {
    id: dialog
    title: "Your results by e-mail"
    message: dialog.compact ? "" : "Leave an address and the final ranking comes to you once the challenge ends."
    icon: "envelope-fill"

    TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: dialog.view.emailField; label: "E-mail"; accessibleName: "E-mail" }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        SecondaryButton { Layout.fillWidth: true; model: dialog.view.CancelButton }
        PrimaryButton { Layout.fillWidth: true; model: dialog.view.SendButton }
    }
}
