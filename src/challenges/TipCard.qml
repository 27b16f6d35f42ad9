import QtQuick
import QtQuick.Layouts
import Corvane

// A screen's tip, until it is put away.
Card {
    property var view: null
    visible: view.TipScreenPanel.visible
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        Icon { Layout.alignment: Qt.AlignTop; name: "lightbulb-fill"; color: Theme.accent; size: 24 }
        Label { Layout.fillWidth: true; wrapMode: Text.Wrap; model: view.tipText }
    }
    RowLayout {
        Layout.fillWidth: true
        Toggle { model: view.TipDoneToggle; Accessible.name: "Don't show again" }
        Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Don't show again" }
        SecondaryButton { model: view.TipDoneButton }
    }
}
