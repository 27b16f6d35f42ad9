import QtQuick
import QtQuick.Layouts
import Corvane

// My performance: two ways to look back, the user's own log of workouts and the boards of every game.
Screen {
    id: screen
    title: "My performance"
    backModel: view.HomeButton

    // Both cards show whole without scrolling: one above the other on a screen held upright, side by side
    // on a turned one, with art as tall as the room left over by the texts, the header and the tab bar.
    readonly property bool sideBySide: landscape
    readonly property real room: height - Theme.safeTop - (landscape ? 56 : 72) - bottomInset - Theme.unit - 2 * Theme.margin
    readonly property real spare: sideBySide ? room - logChoice.textHeight : room - (intro.visible ? intro.implicitHeight + Theme.gap : 0) - Theme.gap - logChoice.textHeight - boardChoice.textHeight
    readonly property real artHeight: Math.max(72, Math.min(240, sideBySide ? spare : spare / 2))

    // A large pressable choice: drawn art over a title and one line on what it shows.
    component Choice: Card {
        id: choice
        property string icon: ""
        property string detail: ""
        property alias art: artBand.data
        readonly property real textHeight: textRow.implicitHeight + 2 * Theme.gap
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        padding: 0
        spacing: 0
        Accessible.name: (model ? model.text : "") + ". " + detail

        Rectangle {
            id: artBand
            Layout.fillWidth: true
            Layout.preferredHeight: screen.artHeight
            radius: Theme.radius
            color: Theme.cardRaised
            clip: true
            // Square lower corners, where the band meets the text.
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: Theme.radius
                color: parent.color
            }
        }
        RowLayout {
            id: textRow
            Layout.fillWidth: true
            Layout.margins: Theme.gap
            spacing: Theme.gap
            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 40
                implicitHeight: 40
                radius: Theme.radiusSmall
                color: Theme.cardRaised
                Icon { anchors.centerIn: parent; name: choice.icon; size: 20; color: Theme.accent }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label { Layout.fillWidth: true; role: "heading"; text: choice.model ? choice.model.text : ""; maximumLineCount: 1 }
                Label { Layout.fillWidth: true; role: "caption"; muted: true; text: choice.detail; maximumLineCount: 2 }
            }
            Icon { Layout.alignment: Qt.AlignVCenter; name: "chevron-right"; size: 20; color: Theme.textMuted }
        }
    }

    // The log, drawn: three workout rows, the newest on top with its score in the accent.
    component LogArt: Item {
        id: log
        anchors.fill: parent
        readonly property real rowWidth: Math.min(width - 2 * Theme.margin, 340)
        readonly property real rowHeight: Math.min(40, (height - 2 * Theme.gap - 2 * Theme.unit) / 3)
        Column {
            anchors.centerIn: parent
            spacing: Theme.unit
            Repeater {
                model: [0.62, 0.48, 0.7]
                delegate: Rectangle {
                    id: row
                    required property int index
                    required property real modelData
                    readonly property bool newest: index === 0
                    width: log.rowWidth - index * Theme.unit * 2
                    height: log.rowHeight
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                    radius: Theme.radiusSmall * Math.min(1, height / 40)
                    color: Theme.card
                    opacity: 1 - index * 0.22
                    Rectangle {
                        id: dot
                        x: Theme.unit * 1.5
                        anchors.verticalCenter: parent.verticalCenter
                        width: row.height * 0.5
                        height: width
                        radius: width / 2
                        color: row.newest ? Theme.accent : Theme.divider
                    }
                    Rectangle {
                        anchors { left: dot.right; leftMargin: Theme.unit * 1.5; verticalCenter: parent.verticalCenter }
                        width: (row.width - 2 * row.height - Theme.margin) * row.modelData
                        height: Math.max(4, row.height * 0.16)
                        radius: height / 2
                        color: Theme.textMuted
                    }
                    Rectangle {
                        anchors { right: parent.right; rightMargin: Theme.unit * 1.5; verticalCenter: parent.verticalCenter }
                        width: row.height * 0.9
                        height: Math.max(6, row.height * 0.26)
                        radius: height / 2
                        color: row.newest ? Theme.accent : Theme.textFaint
                    }
                }
            }
        }
    }

    // The board, drawn: a podium of three with the trophy over first place.
    component BoardArt: Item {
        id: board
        anchors.fill: parent
        readonly property real step: Math.min(72, (width - 2 * Theme.margin) / 3.4)
        readonly property real room: height - Theme.unit - trophy.size - Theme.unit
        Row {
            anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
            spacing: Theme.unit
            Repeater {
                model: [{ "place": 2, "tall": 0.62 }, { "place": 1, "tall": 0.9 }, { "place": 3, "tall": 0.48 }]
                delegate: Rectangle {
                    id: block
                    required property var modelData
                    readonly property bool first: modelData.place === 1
                    anchors.bottom: parent ? parent.bottom : undefined
                    width: board.step
                    height: board.room * modelData.tall
                    radius: Theme.radiusSmall
                    color: first ? Theme.accent : Theme.card
                    // Square feet on the floor of the band.
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: parent.radius
                        color: parent.color
                    }
                    Label {
                        visible: block.height >= 28
                        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: Theme.unit * 0.75 }
                        // One size for the three, so that the places read as a set.
                        role: board.room * 0.48 > 56 ? "title" : "heading"
                        tabular: true
                        color: block.first ? Theme.accentInk : Theme.textMuted
                        text: block.modelData.place
                    }
                }
            }
        }
        Icon {
            id: trophy
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: board.room * 0.9 + Theme.unit }
            name: "trophy-fill"
            size: Math.max(20, Math.min(36, board.height * 0.22))
            color: Theme.coin
        }
    }

    Label {
        id: intro
        Layout.fillWidth: true
        // Left out where the art would otherwise shrink to a strip.
        visible: !screen.sideBySide && screen.height >= 720
        muted: true
        text: "Look back over your own workouts, or see how you stand against everyone."
    }

    GridLayout {
        Layout.fillWidth: true
        columns: screen.sideBySide ? 2 : 1
        columnSpacing: Theme.gap
        rowSpacing: Theme.gap
        Choice {
            id: logChoice
            model: view.PersonalLogSelected
            icon: "journal-text"
            detail: "Every workout, your bests and your streaks"
            art: LogArt {}
        }
        Choice {
            id: boardChoice
            model: view.GlobalLeaderBoardChallengeSelected
            icon: "trophy-fill"
            detail: "Where you rank in each game, today to all time"
            art: BoardArt {}
        }
    }
}
