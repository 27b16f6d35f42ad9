import QtQuick
import QtQuick.Layouts
import Corvane

// The colour chase's own menu over a paused run: Restart or End.
Dialog {
    id: menu

    title: "Paused"
    icon: "pause-circle-fill"

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        SecondaryButton {
            Layout.fillWidth: true
            model: menu.view.Restart
            Accessible.name: "Restart"
        }
        PrimaryButton {
            Layout.fillWidth: true
            model: menu.view.End
            Accessible.name: "End"
        }
    }
}
