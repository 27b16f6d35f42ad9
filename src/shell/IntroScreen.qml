import QtQuick
import QtQuick.Layouts
import Corvane

// The first screen signed out: the looping intro video plays behind; the cover fades once it shows.
Panel {
    coversScreen: true

    // Upright, the video fills the screen, as it is framed for; only the words and buttons stand on the
    // plain background, and above them the video shows through the scrim once the cover has faded. A
    // turned phone has only a thin band above them, too small for the upright video: the art stays.
    Item {
        anchors.fill: parent
        visible: !intro.turned
        BackgroundVideo { anchors.fill: parent }
    }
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
        opacity: intro.turned ? 1 : view.CoverImage.alpha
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
        id: wordmark
        anchors { top: parent.top; topMargin: Theme.safeTop + (intro.turned ? Theme.margin : Theme.margin * 2); horizontalCenter: parent.horizontalCenter }
        role: "title"
        text: "CORVANE"
    }
    // Upright, the words stand over the buttons at the foot; on a turned phone, where the height holds
    // only one of them, the words take the left and the buttons the right.
    GridLayout {
        id: intro
        readonly property bool turned: parent.width > parent.height && parent.height < 600
        anchors {
            left: parent.left; right: parent.right; bottom: parent.bottom
            // A tablet keeps the words and buttons to a phone's width.
            leftMargin: Math.max(Theme.margin, (parent.width - (turned ? 2 : 1) * Theme.contentMaxWidth) / 2)
            rightMargin: Math.max(Theme.margin, (parent.width - (turned ? 2 : 1) * Theme.contentMaxWidth) / 2)
            bottomMargin: Theme.safeBottom + Theme.tabBarInset + Theme.margin
        }
        columns: turned ? 2 : 1
        columnSpacing: Theme.margin * 2
        rowSpacing: Theme.margin
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignBottom
            spacing: Theme.gap
            Label {
                Layout.fillWidth: true
                role: intro.turned ? "title" : "display"
                model: view.Headline
                wrapMode: Text.WordWrap
            }
            Label { Layout.fillWidth: true; muted: true; model: view.Subline; wrapMode: Text.WordWrap }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignBottom
            spacing: Theme.gap
            PrimaryButton { Layout.fillWidth: true; model: view.SignUpButton }
            SecondaryButton { Layout.fillWidth: true; model: view.LoginButton }
            SecondaryButton { Layout.fillWidth: true; model: view.BuyButton; outline: true }
        }
    }
}
