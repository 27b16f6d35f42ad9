import QtQuick
import QtQuick.Layouts
import Corvane

// The micro-workout: the week's workout with its plan, the exercise clip, the 60-second clock and the
// play button; a 3-2-1 count-down lies over the clip before an exercise starts.
Screen {
    id: screen
    title: "Micro-workout"
    backModel: view.CloseButton
    // A short phone keeps the clip, the exercise and its clock in one view: a lower clip, the clock
    // beside the exercise's name and the two buttons side by side.
    readonly property bool compact: height < 760
    // A turned phone sets the workout and its clip on one side and the exercise's name, its clock and
    // the buttons on the other, in the column of actions, so that a long name has a line of its own
    // and nothing of the exercise scrolls out of view.
    readonly property bool sideBySide: sideFooter

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        IconButton { model: view.PreviousButton; iconName: "chevron-left"; label: "Previous workout" }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label { Layout.fillWidth: true; model: view.WorkoutTitleText; role: "heading"; horizontalAlignment: Text.AlignHCenter }
            Label { Layout.fillWidth: true; text: "5 exercises · 1 minute each"; role: "caption"; muted: true; horizontalAlignment: Text.AlignHCenter }
        }
        IconButton { model: view.NextButton; iconName: "chevron-right"; label: "Next workout" }
    }

    // The clip, with the count-down over it.
    // The clips are 4:3; the stage keeps their shape, so that a short or turned screen shows a
    // smaller clip rather than light bars beside it.
    // Beside the actions, the clip takes the height that the workout's row leaves in view, and ends
    // where the buttons end.
    readonly property real stageHeight: Math.min(columnWidth * 0.75,
                                                 sideBySide ? viewHeight - Theme.touch - Theme.gap - Theme.unit - Theme.margin
                                                            : height * (compact ? 0.3 : 0.42))
    Rectangle {
        id: stage
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: screen.stageHeight * 4 / 3
        Layout.preferredHeight: screen.stageHeight
        radius: Theme.radius
        color: Theme.text  // the clips' own light stage
        clip: true
        VideoSurface { anchors.fill: parent; anchors.margins: 4 }
        Rectangle {
            anchors.fill: parent
            color: Theme.scrim
            visible: view.Overlay.visible
        }
        Rectangle {
            anchors.centerIn: parent
            width: 132; height: 132; radius: 66
            color: Theme.accent
            visible: view.CountdownObject.visible
            Accessible.role: Accessible.StaticText
            Accessible.name: "Count-down " + view.CountdownText.text
            Text {
                anchors.centerIn: parent
                text: view.CountdownText.text
                color: Theme.accentInk
                font { family: Theme.family; pixelSize: 72; weight: Font.Black }
            }
        }
        // The celebration after a finished exercise: a ring of sparks flying out.
        Item {
            id: burst
            anchors.centerIn: parent
            visible: view.VideoCompletedParticleSystem.visible
            property real t: 0
            onVisibleChanged: if (visible) spark.restart()
            NumberAnimation { id: spark; target: burst; property: "t"; from: 0; to: 1; duration: 500 }
            Repeater {
                model: 14
                Rectangle {
                    required property int index
                    readonly property real angle: index * Math.PI * 2 / 14
                    width: 12; height: 12; radius: 6
                    color: index % 2 ? Theme.accent : Theme.coin
                    opacity: 1 - burst.t
                    x: Math.cos(angle) * 120 * burst.t - 6
                    y: Math.sin(angle) * 120 * burst.t - 6
                }
            }
            Label { anchors.centerIn: parent; text: "+60 s"; role: "title"; Accessible.name: "Exercise complete" }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        visible: !screen.sideBySide
        spacing: Theme.gap
        IconButton { model: view.VideoPreviousButton; iconName: "chevron-left"; label: "Previous exercise" }
        Label {
            Layout.fillWidth: true
            model: view.VideoTitleText
            role: screen.compact ? "heading" : "title"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Loader { active: screen.compact && !screen.sideBySide; visible: active; sourceComponent: clockFace }
        IconButton { model: view.VideoNextButton; iconName: "chevron-right"; label: "Next exercise" }
    }

    Loader { Layout.alignment: Qt.AlignHCenter; active: !screen.compact; visible: active; sourceComponent: clockFace }

    // The exercise clock, red for its last five seconds.
    Component {
        id: clockFace
        Rectangle {
        readonly property real size: screen.compact ? 68 : 112
        implicitWidth: size; implicitHeight: size; radius: size / 2
        color: Theme.card
        border.width: screen.compact ? 4 : 6
        border.color: view.TimerBg.icon === "timer-alert" ? Theme.danger : Theme.accent
        Accessible.role: Accessible.StaticText
        Accessible.name: "Seconds left " + view.CounterText.text
        Text {
            anchors.centerIn: parent
            text: view.CounterText.text
            color: view.TimerBg.icon === "timer-alert" ? Theme.danger : Theme.text
            font { family: Theme.figures; pixelSize: screen.compact ? Theme.hudClock * 0.6 : Theme.hudClock; weight: Font.Black }
        }
        }
    }

    Card {
        Layout.fillWidth: true
        Label { Layout.fillWidth: true; text: "This week's plan"; role: "label"; muted: true }
        Label { Layout.fillWidth: true; model: view.PlanText; wrapMode: Text.WordWrap }
    }

    footer: ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.unit * 1.5
        // Beside the clip: the exercise's name on a line of its own, its clock between the steps
        // to the previous and the next exercise.
        Label {
            Layout.fillWidth: true
            visible: screen.sideBySide
            model: view.VideoTitleText
            role: "heading"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        RowLayout {
            Layout.fillWidth: true
            visible: screen.sideBySide
            spacing: Theme.unit
            IconButton { model: view.VideoPreviousButton; iconName: "chevron-left"; label: "Previous exercise" }
            Item { Layout.fillWidth: true }
            Loader { active: screen.sideBySide; visible: active; sourceComponent: clockFace }
            Item { Layout.fillWidth: true }
            IconButton { model: view.VideoNextButton; iconName: "chevron-right"; label: "Next exercise" }
        }
        GridLayout {
            Layout.fillWidth: true
            columns: screen.compact ? 2 : 1
            columnSpacing: Theme.unit
            rowSpacing: Theme.unit
            PrimaryButton { Layout.fillWidth: true; Layout.preferredWidth: 1; model: view.PlayButton }
            SecondaryButton { Layout.fillWidth: true; Layout.preferredWidth: 1; model: view.DoneButton }
        }
    }
}
