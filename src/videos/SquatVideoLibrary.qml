import QtQuick
import QtQuick.Layouts
import Corvane

// The squat games' video library: getting started, then a clip for each squat game, and help by mail.
Screen {
    id: library

    titleModel: library.view.Heading
    backModel: library.view.BackButton

    Label {
        Layout.fillWidth: true
        model: library.view.Intro
        muted: true
        wrapMode: Text.WordWrap
    }
    GridLayout {
        Layout.fillWidth: true
        columns: 2
        rowSpacing: Theme.gap
        columnSpacing: Theme.gap
        Repeater {
            model: library.view.FeaturedVideos.rows
            delegate: VideoCard { wide: true; Layout.fillWidth: true; Layout.alignment: Qt.AlignTop; Layout.preferredWidth: 1 }
        }
    }
    Label {
        Layout.fillWidth: true
        Layout.topMargin: Theme.unit
        text: "Squat games"
        role: "heading"
    }
    GridLayout {
        Layout.fillWidth: true
        columns: library.landscape ? 3 : 2
        rowSpacing: Theme.gap
        columnSpacing: Theme.gap
        Repeater {
            model: library.view.Videos.rows
            delegate: VideoCard { wide: true; Layout.fillWidth: true; Layout.alignment: Qt.AlignTop; Layout.preferredWidth: 1 }
        }
    }
    Card {
        Layout.topMargin: Theme.unit
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            Icon { name: "envelope"; color: Theme.textMuted }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label { text: "Need a hand?"; role: "label"; font.weight: Font.Bold }
                Label { Layout.fillWidth: true; text: "Write to us and we'll help you set up."; role: "caption"; muted: true; wrapMode: Text.WordWrap }
            }
        }
        SecondaryButton { Layout.fillWidth: true; model: library.view.HelpButton; Accessible.name: "Email us" }
    }
}
