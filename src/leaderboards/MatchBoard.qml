import QtQuick
import QtQuick.Layouts
import Corvane

// The online match's board: each user's matches won and lost, the user's own row marked.
Screen {
    title: "Air hockey league"
    backModel: view.BackButton

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Ranked by matches won" }
        SecondaryButton { Layout.fillWidth: false; model: view.FilterButton }
    }

    EmptyState {
        Layout.fillWidth: true
        visible: view.info.visible
        icon: "trophy"
        title: "No matches yet"
        text: view.info.text
    }

    ListView {
        model: view.rows
        emptyTitle: ""
        delegate: Item {
            id: entry
            required property var row
            width: parent ? parent.width : 0
            implicitHeight: entry.row.spacer.visible ? Theme.margin * 3 : card.implicitHeight
            Card {
                id: card
                visible: !entry.row.spacer.visible
                width: parent.width
                border.width: entry.row.isMe.visible ? 2 : 0
                border.color: Theme.accent
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.unit * 1.5
                    Avatar { source: entry.row.photoImage.source; size: 40; initials: entry.row.nameText.text }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        RowLayout {
                            spacing: Theme.unit
                            Label { Layout.fillWidth: true; role: "body"; font.weight: Font.DemiBold; maximumLineCount: 1; model: entry.row.nameText }
                            Picture { model: entry.row.flagImage; implicitWidth: 24; implicitHeight: 16; radius: 3 }
                        }
                        Label { role: "caption"; muted: true; model: entry.row.ageText }
                    }
                    ColumnLayout {
                        spacing: 0
                        Label { Layout.alignment: Qt.AlignRight; role: "label"; tabular: true; model: entry.row.winText; color: Theme.accent }
                        Label { Layout.alignment: Qt.AlignRight; role: "caption"; muted: true; text: "won" }
                    }
                    ColumnLayout {
                        spacing: 0
                        Label { Layout.alignment: Qt.AlignRight; role: "label"; tabular: true; model: entry.row.lossText; color: Theme.danger }
                        Label { Layout.alignment: Qt.AlignRight; role: "caption"; muted: true; text: "lost" }
                    }
                }
            }
        }
    }
}
