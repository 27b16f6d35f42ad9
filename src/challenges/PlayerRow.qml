import QtQuick
import QtQuick.Layouts
import Corvane

// One player of single-phone play: number, name, last time, best score and Play.
Card {
    id: entry
    required property var row
    RowLayout {
        Layout.fillWidth: true
        // Close enough that name, time and score keep one line beside Play on the narrowest phones.
        spacing: Theme.unit
        Label { Layout.preferredWidth: 28; role: "label"; tabular: true; model: entry.row.positionText }
        Avatar { size: 40; initials: entry.row.nameText.text }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label { Layout.fillWidth: true; role: "body"; font.weight: Font.DemiBold; maximumLineCount: 1; elide: Text.ElideRight; model: entry.row.nameText }
            Label { Layout.fillWidth: true; role: "caption"; muted: true; tabular: true; maximumLineCount: 1; elide: Text.ElideRight; text: entry.row.timeText.text + " · " + entry.row.scoreText.text + " pts" }
        }
        PrimaryButton {
            Layout.fillWidth: false
            Layout.preferredWidth: 88
            Layout.maximumWidth: 88
            model: entry.row.playButton
            Accessible.name: "Play " + entry.row.nameText.text
        }
    }
}
