import QtQuick
import QtQuick.Layouts
import Corvane

// The first screen signed out: the looping intro video plays behind; the cover fades once it shows.
Panel {
    Picture {
        anchors.fill: parent
        model: view.CoverImage
        fillMode: Image.PreserveAspectCrop
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.artScrimTop }
            GradientStop { position: 0.55; color: Theme.artScrimTop }
            GradientStop { position: 1.0; color: Theme.artScrimBottom }
        }
    }
    Label {
        anchors { top: parent.top; topMargin: Theme.safeTop + Theme.margin * 2; horizontalCenter: parent.horizontalCenter }
        role: "title"
        text: "CORVANE"
    }
    ColumnLayout {
        anchors {
            left: parent.left; right: parent.right; bottom: parent.bottom
            leftMargin: Theme.margin; rightMargin: Theme.margin
            bottomMargin: Theme.safeBottom + Theme.margin
        }
        spacing: Theme.gap
        Label { Layout.fillWidth: true; role: "display"; model: view.Headline; wrapMode: Text.WordWrap }
        Label { Layout.fillWidth: true; muted: true; model: view.Subline; wrapMode: Text.WordWrap }
        Item { implicitHeight: Theme.unit }
        PrimaryButton { Layout.fillWidth: true; model: view.SignUpButton }
        SecondaryButton { Layout.fillWidth: true; model: view.LoginButton }
        SecondaryButton { Layout.fillWidth: true; model: view.BuyButton; outline: true }
    }
}
