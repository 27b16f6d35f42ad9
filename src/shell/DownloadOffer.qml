import QtQuick
import QtQuick.Layouts
import Corvane

// The first-download offer and, after Cancel, the warning with its way out.
Panel {
    id: offer
    coversScreen: true

    Dialog {
        view: offer.view
        visible: view.ShowMessageScreen.visible
        title: "Download the app's content"
        messageModel: view.MessageText
        icon: "cloud-arrow-down"
        PrimaryButton { Layout.fillWidth: true; model: view.DownloadButton }
        SecondaryButton { Layout.fillWidth: true; model: view.CancelButton }
    }
    Dialog {
        view: offer.view
        visible: view.WarningMessage.visible
        title: "The download is needed"
        messageModel: view.WarningText
        icon: "exclamation-triangle"
        danger: true
        SecondaryButton { Layout.fillWidth: true; model: view.BackButton }
        PrimaryButton { Layout.fillWidth: true; model: view.QuitButton; danger: true }
    }
}
