import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    id: screen
    title: "Final ranking"

    ListView {
        id: rowList
        model: view.rows
        emptyIcon: "people"
        emptyTitle: "No players"
        emptyText: "Nobody took a turn, so there is no one to rank."
        delegate: Card {
            id: entry
            required property var row
            width: screen.columnWidth
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.gap
                Label { Layout.preferredWidth: 36; role: "heading"; tabular: true; model: entry.row.placeText }
                Avatar { size: 40; initials: entry.row.nameText.text }
                Label { Layout.fillWidth: true; role: "body"; font.weight: Font.DemiBold; maximumLineCount: 1; elide: Text.ElideRight; model: entry.row.nameText }
                ColumnLayout {
                    spacing: 0
                    Label { Layout.alignment: Qt.AlignRight; role: "label"; tabular: true; model: entry.row.scoreText }
                    Label { Layout.alignment: Qt.AlignRight; role: "caption"; muted: true; tabular: true; model: entry.row.timeText }
                }
            }
        }
    }

    footer: PrimaryButton { model: view.CloseButton }
}
