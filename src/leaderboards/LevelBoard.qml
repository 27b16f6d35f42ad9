import QtQuick
import QtQuick.Layouts
import Corvane

// A level game's board: the climbers by the highest level won on the left, the user's own level and
// recent results on the right (stacked on a narrow screen).
Screen {
    id: board
    title: "Level leaderboard"
    backModel: view.BackButton
    // Turned, the two columns share the whole width rather than the narrow column of a form.
    contentMaxWidth: landscape ? Theme.contentWideWidth : Theme.contentMaxWidth

    component ClimberRow: RowLayout {
        id: climber
        property var row: null
        property bool own: false
        spacing: Theme.unit * 1.5
        Avatar { source: climber.row.photoImage.source; size: climber.own ? 52 : 40; ring: climber.own; initials: climber.row.nameText.text }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            RowLayout {
                spacing: Theme.unit
                Label { Layout.fillWidth: true; role: climber.own ? "heading" : "body"; font.weight: Font.DemiBold; maximumLineCount: 1; model: climber.row.nameText }
                Picture { model: climber.row.flagImage; implicitWidth: 24; implicitHeight: 16; radius: 3 }
            }
            Label { role: "caption"; muted: true; model: climber.row.ageText }
        }
        ColumnLayout {
            spacing: 0
            Label { Layout.alignment: Qt.AlignRight; role: "caption"; muted: true; text: "Level" }
            Label { Layout.alignment: Qt.AlignRight; role: "heading"; tabular: true; model: climber.row.levelText }
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: board.landscape ? 2 : 1
        columnSpacing: Theme.gap
        rowSpacing: Theme.gap

        // The columns take equal shares, whatever their rows' own widths.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            spacing: Theme.unit
            RowLayout {
                Layout.fillWidth: true
                Label { Layout.fillWidth: true; role: "heading"; text: "Climbers" }
                SecondaryButton { Layout.fillWidth: false; model: view.FilterButton }
            }
            EmptyState {
                Layout.fillWidth: true
                visible: view.emptyText.visible
                icon: "trophy"
                title: "Nobody here yet"
                text: view.emptyText.text
            }
            ListView {
                model: view.contentGameObject
                // The notice above speaks for an empty board; the list adds no second one.
                visible: count > 0 || !view.emptyText.visible
                emptyTitle: ""
                delegate: Item {
                    id: entry
                    required property var row
                    width: parent ? parent.width : 0
                    implicitHeight: filler.visible ? filler.height : card.implicitHeight + Theme.unit
                    // The filler after the last climber: room to scroll the last row clear of the edge.
                    Item { id: filler; visible: entry.row.placeHolder.visible; height: Theme.margin * 2 }
                    Card {
                        id: card
                        visible: !filler.visible
                        width: parent.width
                        ClimberRow { Layout.fillWidth: true; row: entry.row }
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            spacing: Theme.unit
            Label { role: "heading"; text: "You" }
            Repeater {
                model: [view.baseline]
                delegate: ListView {
                    required property var modelData
                    model: modelData
                    emptyTitle: ""
                    delegate: Card {
                        id: mine
                        required property var row
                        width: parent ? parent.width : 0
                        ClimberRow { Layout.fillWidth: true; row: mine.row; own: true }
                    }
                }
            }
            // A section of its own, set apart from the user's card as the card is from the climbers.
            Label { Layout.topMargin: Theme.gap; role: "heading"; text: "Recent climbs" }
            ListView {
                model: view.recentScoreholder
                emptyTitle: "No climbs yet"
                emptyText: "Your level results show here."
                emptyIcon: "bar-chart"
                delegate: Card {
                    id: climb
                    required property var row
                    width: parent ? parent.width : 0
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.gap
                        Label { role: "caption"; muted: true; tabular: true; model: climb.row.Datetxt }
                        Label { Layout.fillWidth: true; role: "body"; tabular: true; maximumLineCount: 1; wrapMode: Text.NoWrap; model: climb.row.Status }
                        Label { role: "caption"; muted: true; text: "Level" }
                        Label { role: "heading"; tabular: true; model: climb.row.Level }
                    }
                }
            }
        }
    }
}
