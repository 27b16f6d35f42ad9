import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "Terms and conditions"
    Label { Layout.fillWidth: true; model: view.termsText; wrapMode: Text.Wrap }
    footer: PrimaryButton { model: view.CloseButton }
}
