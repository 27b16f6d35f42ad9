import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    id: board

    title: "Leaders"
    backModel: view.BackButton
    contentMaxWidth: Theme.contentWideWidth
    // The games' boards two to a row where the column is wide (a tablet, a turned phone).
    readonly property int columns: columnWidth >= 720 ? 2 : 1

    // The choices keep a phone's width, centred over the boards. A turned phone sets them side by side,
    // so that an empty or resting board's words and its way on show under them.
    GridLayout {
        readonly property bool sideBySide: board.landscape && board.height < Theme.shortHeight
        Layout.fillWidth: true
        Layout.maximumWidth: sideBySide ? board.columnWidth : Theme.contentMaxWidth
        Layout.alignment: Qt.AlignHCenter
        columns: sideBySide ? 2 : 1
        columnSpacing: Theme.gap
        rowSpacing: Theme.gap
        Segmented { Layout.fillWidth: true; models: [view.Corvane, view.Squat] }
        Segmented { Layout.fillWidth: true; models: [view.DayToggle, view.MonthToggle, view.AllToggle] }
    }

    EmptyState {
        Layout.fillWidth: true
        visible: view.InfoMessage.visible
        icon: "trophy"
        title: "No leaders yet"
        text: view.InfoMessage.text
    }
    EmptyState {
        Layout.fillWidth: true
        visible: view.RetryButton.visible
        icon: "exclamation-triangle"
        title: "The board is resting"
        text: "The leaderboard could not be reached. The overall board may still answer."
        action: view.RetryButton
    }

    Repeater {
        model: [view.Day, view.Month, view.AllTime]
        delegate: Grid {
            id: period
            required property var modelData
            readonly property real room: board.columnWidth
            // A lone board keeps a phone's width, centred, rather than half a row or the whole of it.
            readonly property bool alone: boards.count < 2
            Layout.preferredWidth: alone ? Math.min(room, Theme.contentMaxWidth) : room
            Layout.alignment: Qt.AlignHCenter
            visible: modelData.visible
            columns: alone ? 1 : board.columns
            spacing: Theme.gap
            Repeater {
                id: boards
                model: period.modelData.rows
                delegate: Card {
                    id: card
                    required property var row
                    width: (period.width - (period.columns - 1) * period.spacing) / period.columns
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.unit * 1.5
                        // The logo is the game's lettering or its figure, wider than tall: it is shown
                        // whole, and the name beside it takes two lines before it is cut short.
                        Picture {
                            model: card.row.GameLogoImage
                            visible: card.row.GameLogoImage.visible
                            fillMode: Image.PreserveAspectFit
                            implicitWidth: board.width < 380 ? 96 : 128
                            implicitHeight: 40
                        }
                        Label { Layout.fillWidth: true; role: "heading"; maximumLineCount: 2; fitWords: true; minimumPixelSize: Theme.label; model: card.row.GameName }
                    }
                    Repeater {
                        model: card.row.group.rows
                        delegate: Rectangle {
                            id: user
                            required property var row
                            Layout.fillWidth: true
                            implicitHeight: Theme.touch + Theme.unit
                            radius: Theme.radiusSmall
                            color: user.row.isMe.visible ? Theme.cardRaised : "transparent"
                            Accessible.role: Accessible.ListItem
                            Accessible.name: user.row.userRank.text + " " + user.row.userName.text
                            RowLayout {
                                anchors { fill: parent; leftMargin: Theme.unit; rightMargin: Theme.unit }
                                spacing: Theme.unit * 1.5
                                Label {
                                    Layout.preferredWidth: 32
                                    role: "label"
                                    tabular: true
                                    horizontalAlignment: Text.AlignHCenter
                                    model: user.row.userRank
                                    color: user.row.userRank.text === "1" ? Theme.accent : Theme.textMuted
                                }
                                Avatar { source: user.row.photo.source; size: 36; initials: user.row.userName.text; ring: user.row.isMe.visible }
                                Label { Layout.fillWidth: true; role: "body"; maximumLineCount: 1; model: user.row.userName }
                                ColumnLayout {
                                    spacing: 0
                                    Label { Layout.alignment: Qt.AlignRight; role: "label"; tabular: true; model: user.row.userScore }
                                    Label { Layout.alignment: Qt.AlignRight; role: "caption"; muted: true; tabular: true; model: user.row.userTime }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
