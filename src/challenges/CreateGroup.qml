import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    id: screen
    title: "New challenge"
    backModel: view.CloseButton

    TipCard { view: screen.view }

    TextField {
        model: view.GroupNameInputField
        label: "Name"
        hint: view.GroupNameCountText.text + " characters left"
        accessibleName: "Challenge name"
    }

    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Kind" }
    Segmented { models: [view.Endurance, view.CountDown, view.Accumulated] }
    Card {
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            Icon {
                name: view.Endurance.checked ? "infinity" : view.Accumulated.checked ? "bar-chart-fill" : "stopwatch-fill"
                color: Theme.accent
                size: 32
            }
            ColumnLayout {
                Layout.fillWidth: true
                Label { Layout.fillWidth: true; wrapMode: Text.Wrap; model: view.EnduranceText }
                Label { Layout.fillWidth: true; wrapMode: Text.Wrap; model: view.CountDownText }
                Label { Layout.fillWidth: true; wrapMode: Text.Wrap; model: view.AccumulatedText }
            }
        }
    }

    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Rank members by" }
    Segmented { models: [view.BestSingleToggle, view.TotalScoreToggle] }

    SecondaryButton { Layout.fillWidth: true; model: view.InfoButton }
    Card {
        visible: view.InformationPanel.visible
        Label { Layout.fillWidth: true; wrapMode: Text.Wrap; role: "label"; text: "Endurance" }
        Label { Layout.fillWidth: true; wrapMode: Text.Wrap; muted: true; text: "Every run's clock counts up; the longest plank or the best score wins." }
        Label { Layout.fillWidth: true; wrapMode: Text.Wrap; role: "label"; text: "Count-down" }
        Label { Layout.fillWidth: true; wrapMode: Text.Wrap; muted: true; text: "Every run counts down from the day's time. A step-up makes each day a little longer." }
        Label { Layout.fillWidth: true; wrapMode: Text.Wrap; role: "label"; text: "Accumulated" }
        Label { Layout.fillWidth: true; wrapMode: Text.Wrap; muted: true; text: "Gather the day's time over any number of runs. A member who misses a day is dropped." }
    }

    footer: PrimaryButton { model: view.CreateButton }
}
