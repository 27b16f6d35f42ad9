import QtQuick
import QtQuick.Layouts
import Corvane

Dialog {
    titleModel: view.TitleText
    messageModel: view.messageText
    // An error says so at a glance: a warning sign in the danger colour, where a notice has the accent's.
    readonly property bool failure: view.TitleText.text.toUpperCase() === "ERROR"
    icon: failure ? "exclamation-triangle" : "info-circle"
    danger: failure

    ColumnLayout {
        Layout.fillWidth: true
        visible: view.OKButtonGroup.visible
        PrimaryButton { Layout.fillWidth: true; model: view.OKButton }
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: view.OKCancelButtonGroup.visible
        PrimaryButton { Layout.fillWidth: true; model: view.OKCancelOKButton }
        SecondaryButton { Layout.fillWidth: true; model: view.CancelButton }
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: view.YesNoButtonGroup.visible
        PrimaryButton { Layout.fillWidth: true; model: view.YesButton }
        SecondaryButton { Layout.fillWidth: true; model: view.NoButton }
    }
}
