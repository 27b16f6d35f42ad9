import QtQuick
import QtQuick.Layouts
import Corvane

// The result of a run: the time held and the score counting up over the game's picture, the best
// score, Play Again and the way back; a celebration when the best is beaten. Beside it (landscape) or
// under it (portrait): the user's recent runs of the game and the game's leaderboard with their own row.
Rectangle {
    id: over

    property var view: null
    readonly property bool wide: width > height
    // A small phone upright: the result tightens so that the user's own row shows without scrolling.
    readonly property bool compact: !wide && height < 760

    anchors.fill: parent
    color: Theme.background

    Picture {
        anchors.fill: parent
        model: over.view.GameImage
        opacity: 0.4
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.artScrimTop }
            GradientStop { position: 1; color: Theme.artScrimBottom }
        }
    }

    // The run's own figures: title, score and time, best, Play Again.
    component Result: ColumnLayout {
        spacing: over.wide || over.compact ? Theme.unit : Theme.gap
        Label {
            Layout.fillWidth: true
            visible: over.wide
            horizontalAlignment: Text.AlignHCenter
            model: over.view.gameName
            role: "heading"
        }
        // Both captions on one line, well apart, whatever the length of the score.
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: over.wide && over.width < 760 ? Theme.margin : Theme.margin * 2
            HudScore { Layout.alignment: Qt.AlignTop; model: over.view.scoreValueText; caption: "Score"; size: over.wide ? Theme.hudScore - 20 : over.compact ? Theme.hudScore - 28 : Theme.hudScore - 8 }
            HudScore { Layout.alignment: Qt.AlignTop; model: over.view.timeValueText; caption: "Time"; size: over.wide || over.compact ? Theme.title : Theme.display }
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Icon { name: "trophy-fill"; size: 24; color: Theme.accent }
            Label { text: "Best"; muted: true }
            Label { model: over.view.topText; role: "heading"; tabular: true }
        }
        // Play Again and Share side by side, so that the standing below keeps its room; where the two
        // captions do not fit, Share is its icon.
        RowLayout {
            id: actions
            // A small phone turned: the pane is too narrow for both captions.
            readonly property bool tight: over.wide && over.width < 760
            Layout.fillWidth: true
            spacing: Theme.unit
            PrimaryButton { Layout.fillWidth: true; model: over.view.PlayAgainButton; Accessible.name: "Play again" }
            SecondaryButton { visible: !actions.tight && over.view.ShareButton.visible; model: over.view.ShareButton; Accessible.name: "Share" }
            IconButton { Layout.fillWidth: false; visible: actions.tight && over.view.ShareButton.visible; model: over.view.ShareButton; iconName: "share-fill"; label: "Share" }
        }
    }

    // The user's recent runs of this game: score (or level), time and date.
    component RecentRuns: Card {
        visible: over.view.ScoreGroup.count > 0
        padding: Theme.gap - 4
        spacing: 2
        RowLayout {
            Layout.fillWidth: true
            Icon { name: "clock-history"; size: 16; color: Theme.accent }
            Label { Layout.fillWidth: true; text: "Your recent runs"; role: "label"; font.weight: Font.Bold }
        }
        Repeater {
            model: over.view.ScoreGroup.rows
            delegate: RowLayout {
                id: recent
                required property var row
                required property int index
                Layout.fillWidth: true
                Layout.preferredHeight: Theme.touch - 2 * Theme.unit
                spacing: Theme.gap
                Accessible.role: Accessible.ListItem
                Accessible.name: recent.row.score.text + " " + recent.row.Time.text + " " + recent.row.Date.text
                Rectangle {
                    implicitWidth: 8
                    implicitHeight: 8
                    radius: 4
                    color: recent.index === 0 ? Theme.accent : Theme.textFaint
                }
                Label {
                    Layout.preferredWidth: over.wide && over.width < 760 ? 52 : 72
                    model: recent.row.score
                    role: "label"
                    tabular: true
                    font.weight: Font.Bold
                }
                Label { Layout.fillWidth: true; model: recent.row.Time; role: "label"; tabular: true; muted: true; wrapMode: Text.NoWrap; elide: Text.ElideRight }
                Label { model: recent.row.Date; role: "caption"; tabular: true; muted: true; wrapMode: Text.NoWrap }
            }
        }
    }

    // The game's leaderboard, when this build has it: two tabs, the user's own row, then the leaders.
    component Board: ColumnLayout {
        id: board
        required property var row
        spacing: Theme.unit * 1.5

        RowLayout {
            Layout.fillWidth: true
            Icon { name: "bar-chart-fill"; size: 18; color: Theme.accent }
            Label { Layout.fillWidth: true; text: "Leaderboard"; role: "heading" }
        }
        Segmented { models: [board.row.MonthToggle, board.row.AllToggle]; visible: !board.row.Offline.visible }

        Card {
            visible: board.row.Offline.visible
            EmptyState {
                icon: "wifi-off"
                title: "You're offline"
                text: "Your run is kept safe. Connect to see where you rank."
            }
        }

        // The user's own place on the tab on show, unless the leaders below already hold their row.
        Rectangle {
            Layout.fillWidth: true
            visible: !board.row.Offline.visible && !board.row.OwnListed.visible
            implicitHeight: own.implicitHeight + 2 * Theme.gap
            radius: Theme.radius
            color: Theme.cardRaised
            border.width: 2
            border.color: Theme.accent
            Accessible.role: Accessible.Pane
            Accessible.name: "Your place " + board.row.PositionText.text
            RowLayout {
                id: own
                anchors { fill: parent; margins: Theme.gap }
                spacing: Theme.unit * 1.5
                Label {
                    Layout.minimumWidth: 36
                    horizontalAlignment: Text.AlignHCenter
                    model: board.row.PositionText
                    role: "heading"
                    tabular: true
                    color: Theme.accent
                }
                Avatar {
                    source: board.row.PhotoImage.source
                    size: 48
                    ring: true
                    initials: board.row.NameText.text
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    RowLayout {
                        spacing: Theme.unit
                        Label { Layout.fillWidth: true; model: board.row.NameText; role: "body"; font.weight: Font.Bold; maximumLineCount: 1 }
                        Picture { model: board.row.FlagImage; implicitWidth: 24; implicitHeight: 16; radius: 3 }
                    }
                    Label { model: board.row.GenderAgeText; role: "caption"; muted: true }
                    Label {
                        role: "caption"
                        tabular: true
                        muted: true
                        text: board.row.preloader.visible ? "Finding your place…"
                              : board.row.PositionText.text === "-" ? "No run on this board yet"
                              : board.row.ScoreText.text + " pts  ·  " + board.row.TimeText.text
                    }
                }
                Spinner { visible: board.row.preloader.visible; running: visible; size: 24 }
                ColumnLayout {
                    spacing: 4
                    RowLayout {
                        Layout.alignment: Qt.AlignRight
                        spacing: 4
                        Icon { name: "fire"; size: 16; color: Theme.coin }
                        Label { model: board.row.StreakText; role: "label"; tabular: true; font.weight: Font.Bold }
                    }
                    RowLayout {
                        Layout.alignment: Qt.AlignRight
                        spacing: 4
                        Icon { name: "award-fill"; size: 16; color: Theme.accent }
                        Label { model: board.row.BadgeText; role: "label"; tabular: true; font.weight: Font.Bold }
                    }
                }
            }
        }

        Spinner {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.gap
            visible: board.row.LoadingObject.visible
            running: visible
        }
        EmptyState {
            visible: board.row.NoRows.visible
            icon: "trophy"
            title: "No one on this board yet"
            text: "Your next run could put you at the top."
        }

        Repeater {
            model: [board.row.MonthContent, board.row.AllTimeContent]
            delegate: Column {
                id: tab
                required property var modelData
                Layout.fillWidth: true
                visible: modelData.visible
                spacing: Theme.unit
                Repeater {
                    model: tab.modelData.rows
                    delegate: Item {
                        id: entry
                        required property var row
                        width: tab.width
                        height: entry.row.placeHolder.visible ? filler.implicitHeight : leader.implicitHeight
                        Label {
                            id: filler
                            width: parent.width
                            visible: entry.row.placeHolder.visible
                            topPadding: Theme.unit
                            bottomPadding: Theme.gap
                            horizontalAlignment: Text.AlignHCenter
                            model: entry.row.fillerText
                            role: "caption"
                            muted: true
                        }
                        Card {
                            id: leader
                            // Nothing of the row follows its width but the name's room: a row whose
                            // gaps or picture changed with it was not laid out again after a turn
                            // of the phone, and kept the other way up's widths, cutting the name.
                            width: parent.width
                            visible: !entry.row.placeHolder.visible
                            padding: Theme.unit * 1.5
                            // The user's own row, where it stands among the leaders.
                            border.width: entry.row.you.visible ? 2 : 0
                            border.color: Theme.accent
                            Accessible.role: Accessible.ListItem
                            Accessible.name: entry.row.positionText.text + " " + entry.row.nameText.text
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: Theme.unit
                                Label {
                                    Layout.minimumWidth: 24
                                    wrapMode: Text.NoWrap
                                    model: entry.row.positionText
                                    role: "label"
                                    tabular: true
                                    color: entry.row.positionText.text === "1." ? Theme.accent : Theme.textMuted
                                }
                                Avatar { source: entry.row.photoImage.source; size: 32; initials: entry.row.nameText.text }
                                // The name has the column's whole width; the flag follows the gender
                                // and age, whose line has room to spare.
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 0
                                    Label { Layout.fillWidth: true; model: entry.row.nameText; role: "body"; font.weight: Font.DemiBold; wrapMode: Text.NoWrap }
                                    RowLayout {
                                        Layout.fillWidth: true
                                        spacing: 6
                                        Label { model: entry.row.ageText; role: "caption"; muted: true; wrapMode: Text.NoWrap }
                                        Picture { model: entry.row.flagImage; implicitWidth: 18; implicitHeight: 12; radius: 2 }
                                        Item { Layout.fillWidth: true }
                                    }
                                }
                                ColumnLayout {
                                    spacing: 0
                                    Label { Layout.alignment: Qt.AlignRight; model: entry.row.scoreText; role: "label"; tabular: true; font.weight: Font.Bold }
                                    Label { Layout.alignment: Qt.AlignRight; model: entry.row.timeText; role: "caption"; tabular: true; muted: true }
                                }
                                ColumnLayout {
                                    spacing: 0
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: "Badges " + entry.row.badgeText.text
                                    Icon { Layout.alignment: Qt.AlignHCenter; name: "award-fill"; size: 14; color: Theme.textMuted }
                                    Label { Layout.alignment: Qt.AlignHCenter; model: entry.row.badgeText; role: "caption"; tabular: true; muted: true }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    SecondaryButton {
        id: back
        z: 1
        anchors { left: parent.left; top: parent.top; margins: Theme.margin; topMargin: Theme.margin + Theme.safeTop }
        model: over.view.ButtonTxt
        Accessible.name: "Back"
    }
    // Upright, the game's title stands in the top bar beside the way back; a long one takes two lines
    // there (and smaller type, should a word still not fit) rather than losing its end.
    Label {
        visible: !over.wide
        anchors { left: back.right; right: parent.right; verticalCenter: back.verticalCenter; leftMargin: Theme.gap; rightMargin: Theme.margin }
        horizontalAlignment: Text.AlignRight
        model: over.view.gameName
        role: "heading"
        maximumLineCount: 2
        fitWords: true
        minimumPixelSize: Theme.label
    }

    // Landscape: the result on the left under the way back, the standing beside it.
    Item {
        id: resultPane
        visible: over.wide
        anchors { left: parent.left; top: back.bottom; bottom: parent.bottom; leftMargin: Theme.margin + Theme.safeLeft; bottomMargin: Theme.gap + Theme.safeBottom }
        width: Math.min(parent.width * 0.42, Theme.contentMaxWidth)
        // On a card of its own, so that nothing of the game's picture shows through behind the figures.
        // At the top, under the way back and level with the standing beside it, not adrift in the
        // middle of a tall tablet turned on its side.
        Card {
            anchors { left: parent.left; right: parent.right }
            y: Math.max(0, Math.min((parent.height - height) / 2, Theme.unit))
            padding: Theme.gap
            Result { Layout.fillWidth: true }
        }
    }

    Flickable {
        id: standing
        anchors {
            top: over.wide ? parent.top : back.bottom
            bottom: parent.bottom
            right: parent.right
            left: parent.left
            leftMargin: over.wide ? Math.min(parent.width * 0.42, Theme.contentMaxWidth) + 2 * Theme.margin + Theme.safeLeft : 0
            topMargin: over.wide ? 0 : Theme.unit
        }
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Theme.margin
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column
            x: over.wide ? 0 : Math.max(Theme.margin, (standing.width - width) / 2)
            y: over.wide ? Theme.margin + Theme.safeTop : 0
            width: over.wide ? standing.width - Theme.margin - Theme.safeRight : Math.min(standing.width - 2 * Theme.margin, Theme.contentMaxWidth)
            spacing: Theme.gap

            // Portrait: the result heads the column, with room above the fold for the first leaders.
            Result {
                Layout.fillWidth: true
                Layout.topMargin: over.compact ? 0 : Theme.unit
                Layout.bottomMargin: over.compact ? 0 : Theme.unit
                visible: !over.wide
            }
            RecentRuns { }
            Repeater {
                model: over.view.LeaderboardPanel.rows
                delegate: Board { Layout.fillWidth: true }
            }
            Item { implicitHeight: Theme.safeBottom + Theme.tabBarInset }
        }
    }

    // Far down a long board, one tap brings the result and Play Again back.
    IconButton {
        anchors { right: parent.right; bottom: parent.bottom; margins: Theme.margin; bottomMargin: Theme.margin + Theme.safeBottom }
        iconName: "arrow-up"
        label: "Back to top"
        opacity: standing.contentY > standing.height ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Theme.normal } }
        onClicked: standing.contentY = 0
    }

    Rectangle {
        anchors.fill: parent
        visible: over.view.BestScoreEffect.visible
        color: "transparent"
        border.width: 8
        border.color: Theme.accent
        SequentialAnimation on opacity {
            running: parent.visible
            loops: Animation.Infinite
            NumberAnimation { to: 0.3; duration: 250 }
            NumberAnimation { to: 1; duration: 250 }
        }
    }
    // The celebration is a pop-up: the result behind it dims, as behind any dialog, the way back
    // in the top bar too, and nothing behind it takes a press until it is closed.
    Rectangle {
        z: 2
        anchors.fill: parent
        visible: over.view.CongratsPop.visible
        color: Theme.scrim
        MouseArea { anchors.fill: parent }
    }
    Card {
        z: 2
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, 360)
        visible: over.view.CongratsPop.visible
        Icon { Layout.alignment: Qt.AlignHCenter; name: "stars"; size: 48; color: Theme.accent }
        Label { Layout.alignment: Qt.AlignHCenter; text: "New best score!"; role: "title" }
        HudScore { Layout.alignment: Qt.AlignHCenter; model: over.view.topText }
        PrimaryButton { Layout.fillWidth: true; model: over.view.CongratsPopClose; Accessible.name: "Close" }
    }
    // The end-of-run tip. Turned, it stands over the standing beside the result, so that the score,
    // the time and Play Again stay in sight; upright, at the foot of the screen.
    Card {
        id: tip
        anchors { bottom: parent.bottom; bottomMargin: Theme.margin + Theme.safeBottom }
        x: over.wide ? standing.x : (parent.width - width) / 2
        // As wide as the column of cards that it lies over.
        width: over.wide ? parent.width - standing.x - Theme.margin - Theme.safeRight
                         : Math.min(parent.width - 2 * Theme.margin, Theme.contentMaxWidth)
        // Raised and edged, so that it reads as lying over the cards below it.
        color: Theme.cardRaised
        border.width: 1
        border.color: Theme.hudEdge
        visible: over.view.TipScreenPanel.visible
        Label { text: "Tip"; role: "heading" }
        Label {
            Layout.fillWidth: true
            text: "Next time, double tap the screen whenever you need a break: your workout so far is saved."
            muted: true
        }
        // Where the toggle and the button do not fit on one line, the button takes a line of its own.
        GridLayout {
            id: tipActions
            readonly property bool stacked: tip.width - 2 * tip.padding < tipToggle.implicitWidth + tipLabel.implicitWidth + tipDone.implicitWidth + 3 * columnSpacing
            Layout.fillWidth: true
            columns: stacked ? 3 : 4
            Toggle { id: tipToggle; model: over.view.DontShowToggle }
            Label { id: tipLabel; text: "Don't show again"; muted: true }
            Item { Layout.fillWidth: true }
            PrimaryButton {
                id: tipDone
                Layout.columnSpan: tipActions.stacked ? 3 : 1
                Layout.fillWidth: tipActions.stacked
                model: over.view.TipDone
                Accessible.name: "Got it"
            }
        }
    }
}
