import QtQuick
import QtQuick.Layouts
import Corvane

// The members of a challenge, one card each: place, photo, name with flag, gender and age, score and time.
ListView {
    id: memberList
    emptyTitle: "No members yet"
    emptyText: "Friends join with the group code, and show up here with their runs."
    emptyIcon: "people"
    delegate: Card {
        id: entry
        required property var row
        width: memberList.width
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.unit * 1.5
            Label { Layout.preferredWidth: 36; role: "label"; tabular: true; model: entry.row.positionText }
            Avatar { source: entry.row.photoImage.source; size: 40; initials: entry.row.nameText.text }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                RowLayout {
                    spacing: Theme.unit
                    Label { Layout.fillWidth: true; role: "body"; font.weight: Font.DemiBold; maximumLineCount: 1; model: entry.row.nameText }
                    Picture { model: entry.row.flagImage; implicitWidth: 24; implicitHeight: 16; radius: 3; visible: entry.row.flagImage.source != "" }
                }
                Label { role: "caption"; muted: true; model: entry.row.ageText }
            }
            ColumnLayout {
                spacing: 0
                Label { Layout.alignment: Qt.AlignRight; role: "label"; tabular: true; model: entry.row.scoreText }
                Label { Layout.alignment: Qt.AlignRight; role: "caption"; muted: true; tabular: true; model: entry.row.timeText }
            }
        }
    }
}
