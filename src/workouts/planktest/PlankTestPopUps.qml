import QtQuick
import QtQuick.Layouts
import Corvane

// The plank test's pop-ups over its scene: today's target, the expired notice, the month of the test
// with its rings, and the result of a run. One of them shows at a time.
Item {
    id: root

    property var view: null
    // A turned phone: the cards close up, their buttons stand at the touch size and the month's days
    // are set closer, so that each card's way on shows without scrolling.
    readonly property bool compact: height < 560
    readonly property int buttonHeight: compact ? Theme.touch : Theme.controlHeight

    anchors.fill: parent

    // A radially filled ring: the share of a circle, clockwise from the top.
    component Arc: Canvas {
        property real fill: 0
        property color color: Theme.accent
        property real lineWidth: 4
        onFillChanged: requestPaint()
        onColorChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            if (fill <= 0)
                return;
            ctx.strokeStyle = color;
            ctx.lineWidth = lineWidth;
            ctx.lineCap = "round";
            ctx.beginPath();
            const r = Math.min(width, height) / 2 - lineWidth / 2;
            ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * Math.min(fill, 1));
            ctx.stroke();
        }
    }

    // The dimmed scene and a card centred on it.
    component PopUp: Item {
        id: pop
        property var model: null
        property string title: ""
        property string icon: ""
        default property alias content: body.data
        // A turned phone has little height: the card drops its icon and closes up, and should it
        // still not fit, it scrolls rather than running off the screen.
        readonly property bool compact: root.compact
        anchors.fill: parent
        visible: model ? model.visible : false
        Rectangle {
            anchors.fill: parent
            color: Theme.scrim
        }
        MouseArea {
            anchors.fill: parent
        }
        Rectangle {
            // Centred, but below the score and clock where the card would cover them on a small phone.
            x: (parent.width - width) / 2
            y: Math.max((parent.height - height) / 2,
                        Math.min(Theme.safeTop + Theme.hudBand, parent.height - height - Theme.unit))
            width: Math.min(parent.width - 2 * Theme.margin, 400)
            height: Math.min(body.implicitHeight + 2 * pad, parent.height - 2 * Theme.unit)
            readonly property int pad: pop.compact ? Theme.gap : Theme.margin
            radius: Theme.radius + 8
            color: Theme.card
            readonly property bool raisesControls: true
            Accessible.role: Accessible.Dialog
            Accessible.name: pop.title
            Flickable {
                anchors.fill: parent
                anchors.margins: parent.pad
                contentWidth: width
                contentHeight: body.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                interactive: contentHeight > height
                clip: true
                ColumnLayout {
                    id: body
                    width: parent.width
                    spacing: pop.compact ? Theme.unit : Theme.gap
                    Icon {
                        Layout.alignment: Qt.AlignHCenter
                        visible: pop.icon !== "" && !pop.compact
                        name: pop.icon
                        size: 40
                        color: Theme.accent
                    }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        visible: pop.title !== ""
                        role: "title"
                        text: pop.title
                        wrapMode: Text.WordWrap
                    }
                }
            }
        }
    }

    PopUp {
        model: root.view.TodaysPop
        title: "30-day plank test"
        icon: "stopwatch-fill"
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            role: "label"
            muted: true
            model: root.view.DaysDone
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: Theme.unit
            Label {
                role: "display"
                tabular: true
                font.pixelSize: root.height < 560 ? Theme.display : Theme.hudScore
                model: root.view.TimeText
                Accessible.name: "Target " + text
            }
            Label {
                Layout.alignment: Qt.AlignBaseline
                role: "heading"
                muted: true
                model: root.view.TimeLabel
            }
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            muted: true
            text: "Hold the plank and keep the dot inside the circle by tilting the board."
        }
        PrimaryButton { Layout.fillWidth: true; implicitHeight: root.buttonHeight; model: root.view.Play; Accessible.name: "Play" }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            SecondaryButton { Layout.fillWidth: true; implicitHeight: root.buttonHeight; model: root.view.Calendar; Accessible.name: "Calendar" }
            SecondaryButton { Layout.fillWidth: true; implicitHeight: root.buttonHeight; model: root.view.Close; Accessible.name: "Close" }
        }
    }

    PopUp {
        model: root.view.ExpiredPop
        title: "Your 30 days are over"
        icon: "calendar-check-fill"
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            muted: true
            text: "Look back over your month, then begin a new test today."
        }
        PrimaryButton { Layout.fillWidth: true; implicitHeight: root.buttonHeight; model: root.view.NewChallengeButton; Accessible.name: "New challenge" }
        SecondaryButton { Layout.fillWidth: true; implicitHeight: root.buttonHeight; model: root.view.ExpiredCalendar; Accessible.name: "Calendar" }
    }

    PopUp {
        model: root.view.CalendarPop
        title: ""
        RowLayout {
            Layout.fillWidth: true
            IconButton { model: root.view.PreviousMonth; iconName: "chevron-left"; label: "Previous month"; flat: true }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                role: "heading"
                text: (root.view.MonthText ? root.view.MonthText.text : "") + "  " + (root.view.YearText ? root.view.YearText.text : "")
            }
            IconButton { model: root.view.NextMonth; iconName: "chevron-right"; label: "Next month"; flat: true }
        }
        GridLayout {
            Layout.fillWidth: true
            columns: 7
            rowSpacing: root.compact ? 0 : 2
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
                model: root.view.DayList.rows
                delegate: Item {
                    required property var row
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: root.compact ? 30 : 44
                    readonly property int ring: root.compact ? 28 : 40
                    readonly property int disc: root.compact ? 22 : 30
                    visible: row.day.visible
                    Accessible.role: Accessible.StaticText
                    Accessible.name: row.day.text + (row.innerFill.fill > 0 ? ", done" : row.attempted.visible ? ", tried" : "")
                    Rectangle {
                        anchors.centerIn: parent
                        width: parent.ring
                        height: width
                        radius: width / 2
                        color: "transparent"
                        border.width: row.outerBg.fill > 0 ? 3 : 0
                        border.color: Theme.cardRaised
                    }
                    Arc {
                        anchors.centerIn: parent
                        width: parent.ring
                        height: width
                        lineWidth: 3
                        fill: row.outerFill.fill
                        color: row.innerFill.fill > 0 ? Theme.accent : Theme.danger
                    }
                    Rectangle {
                        anchors.centerIn: parent
                        width: parent.disc
                        height: width
                        radius: width / 2
                        color: row.innerFill.fill > 0 ? Theme.accent : row.innerBg.fill > 0 ? Theme.cardRaised : "transparent"
                        border.width: row.today.visible ? 2 : 0
                        border.color: Theme.text
                    }
                    Label {
                        anchors.centerIn: parent
                        role: "label"
                        tabular: true
                        model: row.day
                        color: row.innerFill.fill > 0 ? Theme.accentInk : Theme.text
                    }
                }
            }
        }
        // Turned, the key and Back share a row under the month.
        GridLayout {
            Layout.fillWidth: true
            columns: root.compact ? 2 : 1
            columnSpacing: Theme.gap
            rowSpacing: Theme.gap
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: Theme.gap
                Rectangle { width: 12; height: 12; radius: 6; color: Theme.accent }
                Label { role: "caption"; muted: true; text: "Done" }
                Rectangle { width: 12; height: 12; radius: 6; color: "transparent"; border.width: 2; border.color: Theme.danger }
                Label { role: "caption"; muted: true; text: "Tried" }
                Rectangle { width: 12; height: 12; radius: 6; color: "transparent"; border.width: 2; border.color: Theme.text }
                Label { role: "caption"; muted: true; text: "Today" }
            }
            SecondaryButton { Layout.fillWidth: true; implicitHeight: root.buttonHeight; model: root.view.Back; Accessible.name: "Back" }
        }
    }

    PopUp {
        model: root.view.RetryPop
        title: root.view.RetryText ? root.view.RetryText.text : ""
        icon: "exclamation-triangle-fill"
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            muted: true
            text: "Keep the dot in the circle for nine tenths of the time."
        }
        PrimaryButton { Layout.fillWidth: true; implicitHeight: root.buttonHeight; model: root.view.Retry; Accessible.name: "Retry" }
        SecondaryButton { Layout.fillWidth: true; implicitHeight: root.buttonHeight; model: root.view.RetryHome; Accessible.name: "Home" }
    }

    PopUp {
        model: root.view.SuccessPop
        title: "Day complete"
        icon: "check-circle-fill"
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            muted: true
            text: "Well held. Tomorrow asks for ten seconds more."
        }
        PrimaryButton { Layout.fillWidth: true; implicitHeight: root.buttonHeight; model: root.view.SuccessHome; Accessible.name: "Home" }
    }

    PopUp {
        model: root.view.CompletePop
        title: "All 30 days done"
        icon: "trophy-fill"
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            muted: true
            text: "You finished the 30-day plank test."
        }
        PrimaryButton { Layout.fillWidth: true; implicitHeight: root.buttonHeight; model: root.view.Done; Accessible.name: "Done" }
    }
}
