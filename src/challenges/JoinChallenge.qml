import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "Join a challenge"
    backModel: view.CloseButton
    // Hidden while the camera scans a code over it.
    visible: view.DailogueBox.visible

    Card {
        Layout.fillWidth: true
        padding: Theme.margin
        Icon { Layout.alignment: Qt.AlignHCenter; name: "person-plus-fill"; color: Theme.accent; size: 48 }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            muted: true
            text: "Type the group code you were sent, or scan its QR code."
        }
        TextField { model: view.GroupCodeInputField; label: "Group code"; accessibleName: "Group code"; fill: Theme.cardRaised }
    }

    ListRow { model: view.ScanButton; title: "Scan QR code"; detail: "Reads the code with the camera"; icon: "qr-code-scan" }

    footer: PrimaryButton { model: view.JoinButton }
}
