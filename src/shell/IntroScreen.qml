import QtQuick
import QtQuick.Layouts
import Corvane

// The first screen signed out: the looping intro video plays behind; the cover fades once it shows.
Panel {
    // Only the words and buttons stand on the plain background: above them the intro video, which
    // plays behind the panels, shows through the scrim once the cover has faded.
    Rectangle {
        anchors { left: parent.left; right: parent.right; top: cover.bottom; bottom: parent.bottom }
        color: Theme.background
    }
    // The art fills the room above the words and buttons, so that on a short phone the board never
    // sits behind the headline; its lower edge fades into the background.
    Picture {
        id: cover
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: intro.top; bottomMargin: -Theme.margin }
        model: view.CoverImage
        fillMode: Image.PreserveAspectCrop
    }
    Rectangle {
        anchors.fill: cover
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.artScrimTop }
            GradientStop { position: 0.7; color: Theme.artScrimTop }
            GradientStop { position: 1.0; color: Theme.background }
        }
    }
    Label {
        anchors { top: parent.top; topMargin: Theme.safeTop + Theme.margin * 2; horizontalCenter: parent.horizontalCenter }
        role: "title"
        text: "CORVANE"
    }
    ColumnLayout {
        id: intro
        anchors {
            left: parent.left; right: parent.right; bottom: parent.bottom
            // A tablet keeps the words and buttons to a phone's width.
            leftMargin: Math.max(Theme.margin, (parent.width - Theme.contentMaxWidth) / 2)
            rightMargin: Math.max(Theme.margin, (parent.width - Theme.contentMaxWidth) / 2)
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
