import QtQuick
import QtQuick.Layouts
import Corvane

// The game mix setup: the chosen games, the run kind and its times, and Start.
Screen {
    id: mix

    title: "Game Mix"
    backModel: mix.view.BackButton

    Segmented {
        models: [mix.view.Endurance, mix.view.CountDown]
    }
    Card {
        // One line: a heading that wrapped while a turn passed through a narrow width kept the
        // height of its wrapped lines, and set the count below it.
        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; text: "Games"; role: "heading"; wrapMode: Text.NoWrap }
            Label { model: mix.view.GameCountText; role: "heading"; tabular: true; wrapMode: Text.NoWrap }
        }
        EmptyState {
            Layout.fillWidth: true
            visible: mix.view.WarningObject.visible
            title: "No games yet"
            text: "Choose two or more games of one orientation."
            icon: "controller"
        }
        ListView {
            Layout.fillWidth: true
            // With no games the notice above says so; the list's own empty state would say it twice.
            visible: !mix.view.WarningObject.visible
            model: mix.view.ChosenGames
            delegate: RowLayout {
                required property var row
                width: parent ? parent.width : 0
                Picture { Layout.preferredWidth: 56; Layout.preferredHeight: 40; model: row.Picture; radius: Theme.radiusSmall }
                Label { Layout.fillWidth: true; model: row.Title }
                IconButton { model: row.Remove; iconName: "x-lg"; Accessible.name: "Remove " + row.Title.text }
            }
        }
        SecondaryButton { Layout.fillWidth: true; model: mix.view.SelectGamesButton; Accessible.name: "Choose games" }
    }
    Card {
        RowLayout {
            Layout.fillWidth: true
            visible: mix.view.TotalWorkoutButton.visible
            Label { Layout.fillWidth: true; text: "Total workout"; role: "heading"; wrapMode: Text.NoWrap }
            Label { model: mix.view.TotalWorkoutTimeText; role: "heading"; tabular: true; wrapMode: Text.NoWrap }
            SecondaryButton { model: mix.view.TotalWorkoutButton; Accessible.name: "Set total time" }
        }
        SwitchRow { Layout.fillWidth: true; model: mix.view.DivideEquallyToggle; text: "Divide equally" }
        Label { text: "Each game"; muted: true }
        RowLayout {
            Layout.fillWidth: true
            TextField { Layout.fillWidth: true; model: mix.view.PlayTimeForEachGameTextMin; label: "Minutes" }
            TextField { Layout.fillWidth: true; model: mix.view.PlayTimeForEachGameTextSec; label: "Seconds" }
        }
    }
    footer: PrimaryButton {
        width: parent ? parent.width : 0
        model: mix.view.StartButton
        Accessible.name: "Start"
    }
}
