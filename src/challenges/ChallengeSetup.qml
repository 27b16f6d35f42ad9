import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    id: screen
    title: "Set up"
    backModel: view.BackButton

    TipCard { view: screen.view }

    Card {
        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Kind" }
            Badge { text: view.kindText.text }
        }
    }

    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Dates" }
    FieldPair {
        Card {
            model: view.StartDateButton
            Accessible.name: "Start date"
            Label { role: "caption"; muted: true; text: "Starts" }
            Label { role: "heading"; tabular: true; model: view.startDateText }
        }
        Card {
            model: view.EndDateButton
            Accessible.name: "End date"
            Label { role: "caption"; muted: true; text: "Ends" }
            Label { role: "heading"; tabular: true; model: view.endDateText }
        }
    }

    Card {
        visible: view.SetTimeButton.visible
        model: view.SetTimeButton
        Accessible.name: "Daily time"
        RowLayout {
            Layout.fillWidth: true
            Icon { name: "stopwatch-fill"; color: Theme.accent; size: 28 }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label { role: "caption"; muted: true; text: "Daily time" }
                Label { role: "heading"; tabular: true; model: view.setTimeText }
            }
            Icon { name: "pencil-fill"; color: Theme.textMuted; size: 18 }
        }
    }

    // A section's caption above its control, as the dates and the ranking have theirs: beside the
    // button it took two lines on a small phone, and a row does not follow its label's new height.
    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Games, one a day in turn" }
    SecondaryButton { model: view.GamesButton }
    Label { Layout.fillWidth: true; role: "caption"; muted: true; wrapMode: Text.Wrap; model: view.noGames }
    Flow {
        Layout.fillWidth: true
        // With no game chosen there is nothing to show, and no gap of its own between the sections.
        visible: children.length > 1
        spacing: Theme.unit
        Repeater {
            model: view.SelectedGames.rows
            delegate: Rectangle {
                required property var row
                width: 104
                height: 88
                radius: Theme.radiusSmall
                color: Theme.card
                clip: true
                Picture {
                    anchors { left: parent.left; right: parent.right; top: parent.top }
                    height: 58
                    model: row.GameIcon
                }
                Label {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 4 }
                    role: "caption"
                    horizontalAlignment: Text.AlignHCenter
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    model: row.Name
                }
            }
        }
    }

    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Ranking" }
    Segmented { models: [view.bestSingleScoreToggle, view.totalAccumulatedScoreToggle] }

    SwitchRow { model: view.Public; detail: "Only people with the code can join" }
    SwitchRow { model: view.termsAndConditionToggle }
    SecondaryButton { Layout.fillWidth: true; model: view.TermsButton }

    footer: PrimaryButton { model: view.CreateButton }
}
