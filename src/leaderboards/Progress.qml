import QtQuick
import QtQuick as Quick
import QtQuick.Layouts
import Corvane

Screen {
    id: screen
    title: "Progress"
    backModel: view.BackButton
    contentMaxWidth: Theme.contentWideWidth
    // Two cards to a row where the column is wide (a tablet, a turned phone).
    readonly property bool wide: columnWidth >= 720

    // The four cards of today's figures: a column on a phone, two by two where the column is wide.
    GridLayout {
        id: cards
        Layout.fillWidth: true
        columns: screen.wide ? 2 : 1
        columnSpacing: Theme.gap
        rowSpacing: Theme.gap

    // The own row as the boards show it: position, photo, name and flag, gender and age, score and time,
    // and the badges and streak, each chip captioned so that no bare number stands alone.
    Card {
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        Repeater {
            model: view.UserInfo.rows
            delegate: ColumnLayout {
                required property var row
                Layout.fillWidth: true
                spacing: Theme.gap
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.gap
                    // A user not placed yet has no rank to show, rather than a dash.
                    Label { role: "heading"; tabular: true; model: row.positionText; visible: row.positionText.visible && text !== "-"; Accessible.name: "Rank " + text }
                    Avatar { source: row.photoImage.source; size: 56; ring: true; initials: row.nameText.text }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.unit
                            Label { role: "heading"; model: row.nameText; Layout.fillWidth: true; maximumLineCount: 1 }
                            Picture { model: row.flagImage; implicitWidth: 28; implicitHeight: 20; radius: 4 }
                        }
                        Label { Layout.fillWidth: true; role: "caption"; muted: true; model: row.ageText; maximumLineCount: 1 }
                        Label { Layout.fillWidth: true; role: "caption"; muted: true; tabular: true; text: "Score " + row.scoreText.text + "  ·  " + row.timeText.text; maximumLineCount: 1; visible: row.scoreText.text.length > 0 }
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: Theme.unit
                    Repeater {
                        model: [
                            { "icon": "award-fill", "caption": "Badges", "text": row.badgeText.text },
                            { "icon": "fire", "caption": "Streak", "text": row.streakText.text }
                        ]
                        delegate: Rectangle {
                            required property var modelData
                            implicitWidth: chip.implicitWidth + 2 * Theme.gap - 4
                            implicitHeight: 32
                            radius: 16
                            color: Theme.cardRaised
                            Accessible.role: Accessible.StaticText
                            Accessible.name: modelData.caption + " " + modelData.text
                            RowLayout {
                                id: chip
                                anchors.centerIn: parent
                                spacing: 6
                                Icon { name: modelData.icon; size: 16; color: Theme.accent }
                                Label { role: "caption"; muted: true; text: modelData.caption; wrapMode: Text.NoWrap; lineHeight: 1 }
                                Label { role: "caption"; font.weight: Font.Bold; tabular: true; text: modelData.text; wrapMode: Text.NoWrap; lineHeight: 1 }
                            }
                        }
                    }
                }
            }
        }
    }

    // Today's dial against the best earlier day; the record burst stays inside the card.
    Card {
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        clip: true
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            Item {
                id: dial
                readonly property real fill: view.DailProgress.fill
                // A small phone gives the dial less, so that its figures beside it keep their words.
                implicitWidth: screen.width < 380 ? 112 : screen.width < 440 ? 124 : 148
                implicitHeight: implicitWidth
                Accessible.role: Accessible.ProgressBar
                Accessible.name: "Today against your best day"
                onFillChanged: arc.requestPaint()
                Canvas {
                    id: arc
                    anchors.fill: parent
                    onPaint: {
                        const ctx = getContext("2d")
                        ctx.reset()
                        const line = 14
                        const r = width / 2 - line
                        ctx.lineWidth = line
                        ctx.lineCap = "round"
                        ctx.strokeStyle = Theme.divider
                        ctx.beginPath()
                        ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
                        ctx.stroke()
                        if (dial.fill > 0) {
                            ctx.strokeStyle = Theme.accent
                            ctx.beginPath()
                            ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * dial.fill)
                            ctx.stroke()
                        }
                    }
                }
                ColumnLayout {
                    anchors.centerIn: parent
                    spacing: 0
                    // A long day's time shrinks to stay clear of the ring, whose inside is the dial
                    // less three widths of its line.
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.maximumWidth: dial.width - 3 * 14 - Theme.gap
                        role: "heading"
                        tabular: true
                        model: view.TodayTime
                        wrapMode: Text.NoWrap
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Theme.caption
                    }
                    Label { Layout.alignment: Qt.AlignHCenter; role: "caption"; muted: true; text: "today" }
                }
                // The record burst: rings that grow and fade once, clear of the figures beside the dial.
                Repeater {
                    model: 3
                    delegate: Rectangle {
                        id: ring
                        required property int index
                        z: -1
                        anchors.centerIn: parent
                        width: dial.width
                        height: width
                        radius: width / 2
                        color: "transparent"
                        border.width: 4
                        border.color: Theme.accent
                        opacity: 0
                        visible: view.Blast.animationState === "Play"
                        onVisibleChanged: if (visible) burst.start()
                        ParallelAnimation {
                            id: burst
                            NumberAnimation { target: ring; property: "scale"; from: 1; to: 1.12 + ring.index * 0.08; duration: Theme.slow * 3; easing.type: Easing.OutCubic }
                            NumberAnimation { target: ring; property: "opacity"; from: 0.9; to: 0; duration: Theme.slow * 3 }
                        }
                    }
                }
            }
            GridLayout {
                Layout.fillWidth: true
                columns: 2
                rowSpacing: Theme.unit
                columnSpacing: Theme.gap
                // The captions give way (a long one wraps) so that every figure keeps its room.
                Label { Layout.fillWidth: true; role: "caption"; muted: true; wrapMode: Text.WordWrap; text: "Best before today" }
                Label { Layout.alignment: Qt.AlignRight; role: "label"; tabular: true; wrapMode: Text.NoWrap; model: view.PreviousBestTime }
                Label { Layout.fillWidth: true; role: "caption"; muted: true; wrapMode: Text.WordWrap; text: "Workouts" }
                Label { Layout.alignment: Qt.AlignRight; role: "label"; tabular: true; wrapMode: Text.NoWrap; model: view.WorkOutCount }
                Label { Layout.fillWidth: true; role: "caption"; muted: true; wrapMode: Text.WordWrap; text: "Score" }
                Label { Layout.alignment: Qt.AlignRight; role: "label"; tabular: true; wrapMode: Text.NoWrap; model: view.TodayScore }
            }
        }
    }

    // Today, this week and this month against three minutes a day.
    Card {
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        spacing: Theme.unit
        Repeater {
            model: [
                { "caption": "Today", "slider": view.SliderDay, "total": view.day },
                { "caption": "This week", "slider": view.SliderWeek, "total": view.week },
                { "caption": view.Month.text, "slider": view.SliderMonth, "total": view.month }
            ]
            delegate: ColumnLayout {
                required property var modelData
                Layout.fillWidth: true
                spacing: 4
                RowLayout {
                    Label { role: "label"; text: modelData.caption; Layout.fillWidth: true }
                    Label { role: "label"; tabular: true; muted: true; model: modelData.total }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 10
                    radius: 5
                    color: Theme.divider
                    Accessible.role: Accessible.ProgressBar
                    Accessible.name: modelData.caption
                    Rectangle {
                        readonly property real amount: modelData.slider.to > 0 ? Math.min(1, modelData.slider.value / modelData.slider.to) : 0
                        width: parent.width * amount
                        height: parent.height
                        radius: 5
                        color: Theme.accent
                        Behavior on width { NumberAnimation { duration: Theme.slow; easing.type: Easing.OutCubic } }
                    }
                }
            }
        }
    }

    // The week chart, the month figures and the all-time summary, one at a time.
    Card {
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        spacing: Theme.gap
        // The three views as one segmented choice, the one on show lit; its button is the way to it.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Theme.touch
            radius: Theme.radiusSmall + 4
            color: Theme.cardRaised
            RowLayout {
                anchors { fill: parent; margins: 4 }
                spacing: 4
                Repeater {
                    model: [
                        { "text": "Week", "button": view.WeekButton, "shown": view.WeekObject.visible },
                        { "text": "Month", "button": view.MonthButton, "shown": view.MonthObject.visible },
                        { "text": "Summary", "button": view.SummaryButton, "shown": view.SummaryObject.visible }
                    ]
                    delegate: Rectangle {
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredWidth: 1
                        radius: Theme.radiusSmall
                        color: modelData.shown ? Theme.accent : viewArea.pressed ? Theme.cardPressed : "transparent"
                        Behavior on color { ColorAnimation { duration: Theme.normal } }
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: modelData.text
                        Accessible.checkable: true
                        Accessible.checked: modelData.shown
                        Accessible.onPressAction: if (!modelData.shown) modelData.button.click()
                        Label {
                            anchors.centerIn: parent
                            role: "label"
                            font.weight: Font.Bold
                            wrapMode: Text.NoWrap
                            color: modelData.shown ? Theme.accentInk : Theme.textMuted
                            text: modelData.text
                        }
                        MouseArea {
                            id: viewArea
                            anchors.fill: parent
                            enabled: !modelData.shown
                            onClicked: modelData.button.click()
                        }
                    }
                }
            }
        }
        // The heading under the choice: a week's dates, the month, or the summary.
        Label { Layout.fillWidth: true; role: "heading"; text: view.WeekObject.visible ? view.WeekDate.text : view.MonthObject.visible ? view.Month.text : "All time" }
        RowLayout {
            visible: view.WeekObject.visible
            Layout.fillWidth: true
            Layout.preferredHeight: 180
            spacing: Theme.unit
            Item {
                visible: view.GraphAxis.visible
                Layout.fillHeight: true
                implicitWidth: 24
                Repeater {
                    model: [view.GraphText0, view.GraphText1, view.GraphText2]
                    delegate: Label {
                        required property var modelData
                        required property int index
                        // A third, two thirds and all of the busiest day, in minutes.
                        readonly property real share: [1 / 3, 2 / 3, 1][index]
                        y: (parent.height - 24) * (1 - share) - height / 2
                        role: "caption"
                        muted: true
                        tabular: true
                        model: modelData
                    }
                }
            }
            Repeater {
                model: [view.Sunday, view.Monday, view.Tuesday, view.Wednesday, view.Thursday, view.Friday, view.Saturday]
                delegate: ColumnLayout {
                    required property var modelData
                    // Seven equal columns, whatever the width of each day's letter.
                    Layout.preferredWidth: 1
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 4
                    Accessible.role: Accessible.ProgressBar
                    Accessible.name: modelData.name
                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            anchors.bottom: parent.bottom
                            width: Math.min(parent.width, 20)
                            height: parent.height
                            radius: width / 2
                            color: Theme.divider
                        }
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            anchors.bottom: parent.bottom
                            width: Math.min(parent.width, 20)
                            height: Math.max(modelData.fill > 0 ? width : 0, parent.height * modelData.fill)
                            radius: width / 2
                            color: modelData.icon === "FillSprite" ? Theme.accent : Theme.textMuted
                            Behavior on height { NumberAnimation { duration: Theme.slow; easing.type: Easing.OutCubic } }
                        }
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        role: "caption"
                        muted: modelData.icon !== "FillSprite"
                        text: modelData.name.substring(0, 1)
                    }
                }
            }
        }
        Label {
            visible: view.WeekObject.visible
            Layout.fillWidth: true
            role: "caption"
            muted: true
            text: "Minutes a day; today in green."
        }
        GridLayout {
            visible: view.MonthObject.visible
            Layout.fillWidth: true
            columns: 2
            columnSpacing: Theme.gap
            rowSpacing: Theme.unit
            Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "This month" }
            Label { Layout.alignment: Qt.AlignRight; role: "label"; tabular: true; model: view.month }
            Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "This week" }
            Label { Layout.alignment: Qt.AlignRight; role: "label"; tabular: true; model: view.week }
            Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Days with a plank" }
            Label { Layout.alignment: Qt.AlignRight; role: "label"; tabular: true; model: view.TotalDays }
        }
        GridLayout {
            visible: view.SummaryObject.visible
            Layout.fillWidth: true
            columns: 2
            columnSpacing: Theme.gap
            rowSpacing: Theme.unit
            Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Best time" }
            Label { Layout.alignment: Qt.AlignRight; role: "label"; tabular: true; model: view.BestTime }
            Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Total time" }
            Label { Layout.alignment: Qt.AlignRight; role: "label"; tabular: true; model: view.TotalTime }
            Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Best score" }
            Label { Layout.alignment: Qt.AlignRight; role: "label"; tabular: true; model: view.BestScore }
            Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Total score" }
            Label { Layout.alignment: Qt.AlignRight; role: "label"; tabular: true; model: view.TotalScore }
            Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Best streak" }
            Label { Layout.alignment: Qt.AlignRight; role: "label"; tabular: true; model: view.BestStreak }
            Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Current streak" }
            Label { Layout.alignment: Qt.AlignRight; role: "label"; tabular: true; model: view.CurrentStreak }
            Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Best game" }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                Icon { name: view.BestTimeGame.icon || "trophy"; visible: view.BestTimeGame.visible; size: 18; color: Theme.accent }
                Label { Layout.maximumWidth: screen.width / 2; horizontalAlignment: Text.AlignRight; role: "label"; model: view.BestGame; maximumLineCount: 2 }
            }
        }
    }

    }

    // The plank-day calendar.
    SecondaryButton { model: view.EnableBtn }
    SecondaryButton { model: view.DisableBtn }
    Card {
        visible: view.calendarObject.visible
        RowLayout {
            Layout.fillWidth: true
            IconButton { model: view.PreviousMonth; iconName: "chevron-left"; label: "Previous month"; flat: true }
            Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; role: "heading"; text: view.MonthText.text + " " + view.YearText.text }
            IconButton { model: view.NextMonth; iconName: "chevron-right"; label: "Next month"; flat: true }
        }
        GridLayout {
            Layout.fillWidth: true
            columns: 7
            rowSpacing: 4
            columnSpacing: 0
            Repeater {
                model: ["S", "M", "T", "W", "T", "F", "S"]
                delegate: Label {
                    required property string modelData
                    // Seven equal columns: a width of its own would give "M" more room than "T".
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    horizontalAlignment: Text.AlignHCenter
                    role: "caption"
                    muted: true
                    text: modelData
                }
            }
            Repeater {
                model: view.DayList.rows
                delegate: Item {
                    required property var row
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: 40
                    visible: row.day.visible
                    Accessible.role: Accessible.StaticText
                    Accessible.name: row.day.text + (row.tick.visible ? ", planked" : "")
                    Rectangle {
                        visible: row.greenBridge.visible
                        anchors.verticalCenter: parent.verticalCenter
                        x: parent.width / 2
                        width: parent.width
                        height: 28
                        color: Theme.accent
                        opacity: 0.35
                    }
                    Rectangle {
                        anchors.centerIn: parent
                        width: 34
                        height: 34
                        radius: 17
                        color: row.tick.visible ? Theme.accent : "transparent"
                    }
                    Label {
                        anchors.centerIn: parent
                        role: "label"
                        tabular: true
                        model: row.day
                        color: row.tick.visible ? Theme.accentInk : Theme.text
                    }
                }
            }
        }
    }

    // Every workout, newest first.
    Label { Layout.fillWidth: true; role: "heading"; text: "Workouts" }
    Spinner { Layout.alignment: Qt.AlignHCenter; visible: view.WorkoutsLoading.visible; size: 32 }
    Item {
        Layout.fillWidth: true
        visible: !view.WorkoutsLoading.visible
        implicitHeight: view.PersonalLogScroll.visible ? Math.min(Number(view.rectScroll.animationState) || 400, log.contentHeight) : emptyLog.implicitHeight
        EmptyState {
            id: emptyLog
            anchors.left: parent.left
            anchors.right: parent.right
            visible: !view.PersonalLogScroll.visible
            icon: "inbox"
            title: "No workouts yet"
            text: "Play a game and your planks show up here."
        }
        Quick.ListView {
            id: log
            anchors.fill: parent
            visible: view.PersonalLogScroll.visible
            clip: true
            interactive: view.PersonalLogScroll.interactive
            spacing: Theme.unit
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            model: view.PersonalLogScroll.rows
            delegate: Rectangle {
                id: entry
                required property var row
                width: log.width
                height: 64
                radius: Theme.radiusSmall
                color: Theme.card
                opacity: row.Row.visible ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: Theme.fast } }
                DragSurface { anchors.fill: parent; model: entry.row.DragHandler }
                RowLayout {
                    anchors { fill: parent; leftMargin: Theme.gap; rightMargin: Theme.gap }
                    spacing: Theme.gap
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label { Layout.fillWidth: true; role: entry.row.GameName.animationState === "Compact" ? "label" : "body"; font.weight: Font.DemiBold; maximumLineCount: 1; model: entry.row.GameName }
                        Label { role: "caption"; muted: true; tabular: true; model: entry.row.dateText }
                    }
                    // Time and points with what they are, so that two bare numbers never stand side by side.
                    RowLayout {
                        spacing: 4
                        Icon { name: "stopwatch"; size: 14; color: Theme.textMuted }
                        Label { role: "label"; tabular: true; model: entry.row.timeText; wrapMode: Text.NoWrap; lineHeight: 1 }
                    }
                    Label { role: "label"; tabular: true; muted: true; text: entry.row.scoreText.text + " pts"; visible: entry.row.scoreText.visible; wrapMode: Text.NoWrap; lineHeight: 1 }
                    PrimaryButton { model: entry.row.DeleteButton; danger: true; Layout.preferredWidth: 96 }
                }
            }
        }
    }
    SecondaryButton { model: view.ViewMoreButton; visible: view.ViewMoreButton.text !== "" }
    PrimaryButton { model: view.ActiveChallengeButton }

    // The one-time tip.
    Card {
        visible: view.TipScreenPanel.visible
        Label { Layout.fillWidth: true; model: view.TipText }
        SwitchRow { model: view.TipToggle }
        PrimaryButton { model: view.TipDoneButton }
    }
}
