import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    id: screen
    title: "Public challenges"

    TipCard { view: screen.view }

    Dropdown { Layout.fillWidth: true; model: view.DropDownFilter; Accessible.name: "Filter" }
    RowLayout {
        Layout.fillWidth: true
        visible: view.SearchPanel.visible
        spacing: Theme.unit
        TextField { Layout.fillWidth: true; model: view.SearchField; label: "Challenge name"; accessibleName: "Challenge name" }
        PrimaryButton { Layout.alignment: Qt.AlignBottom; model: view.SearchButton }
    }

    EmptyState {
        Layout.fillWidth: true
        visible: view.NoResultFound.visible
        icon: "search"
        title: "No challenge found"
        text: "Try another filter or name, or make a challenge of your own."
    }

    ListView {
        id: rowList
        model: view.layoutforChallenges
        visible: count > 0
        delegate: Card {
            id: entry
            required property var row
            width: rowList.width
            model: row.infoButton
            Accessible.name: row.nameText.text
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.gap
                Icon {
                    name: entry.row.kindText.text === "Endurance" ? "infinity"
                        : entry.row.kindText.text === "Accumulated" ? "bar-chart-fill" : "stopwatch-fill"
                    color: Theme.accent
                    size: 28
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label { Layout.fillWidth: true; role: "heading"; maximumLineCount: 1; elide: Text.ElideRight; model: entry.row.nameText }
                    Label { Layout.fillWidth: true; role: "caption"; muted: true; maximumLineCount: 1; elide: Text.ElideRight; model: entry.row.detailsText }
                    Label { role: "caption"; muted: true; model: entry.row.kindText }
                }
                PrimaryButton {
                    Layout.fillWidth: false
                    Layout.preferredWidth: 96
                    Layout.maximumWidth: 96
                    visible: entry.row.joinButton.text === "Join"
                    model: entry.row.joinButton
                    Accessible.name: "Join " + entry.row.nameText.text
                }
                Badge {
                    visible: entry.row.joinButton.text === "Joined"
                    text: "Joined"
                    Accessible.name: "Joined " + entry.row.nameText.text
                    TapHandler { onTapped: entry.row.joinButton.click() }
                }
            }
        }
    }

    footer: ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.unit
        PrimaryButton { Layout.fillWidth: true; model: view.CreateButton }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.unit
            SecondaryButton { Layout.fillWidth: true; model: view.PrivateButton }
            SecondaryButton { Layout.fillWidth: true; model: view.MineButton }
        }
    }
}
