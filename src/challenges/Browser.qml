import QtQuick
import QtQuick.Layouts
import QtQuick.Window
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

    // The two lesser ways side by side under Create, or under each other where the column of actions
    // beside the content on a small turned phone has no room for both captions.
    footer: GridLayout {
        id: actions
        Layout.fillWidth: true
        columns: Window.width > Window.height && width < byCode.implicitWidth + mine.implicitWidth + columnSpacing ? 1 : 2
        columnSpacing: Theme.unit
        rowSpacing: Theme.unit
        PrimaryButton { Layout.fillWidth: true; Layout.columnSpan: actions.columns; model: view.CreateButton }
        SecondaryButton { id: byCode; Layout.fillWidth: true; Layout.preferredWidth: 1; model: view.PrivateButton }
        SecondaryButton { id: mine; Layout.fillWidth: true; Layout.preferredWidth: 1; model: view.MineButton }
    }
}
