import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "Single phone"
    backModel: view.BackButton

    Label { Layout.fillWidth: true; muted: true; wrapMode: Text.Wrap; text: "Friends take turns on this phone. Everyone keeps their best score." }

    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Kind" }
    Segmented { models: [view.EnduranceToggle, view.CountDownToggle] }
    Label { Layout.fillWidth: true; role: "caption"; muted: true; model: view.timeText }

    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Rank by" }
    Segmented { models: [view.BestScoreToggle, view.TotalScoreToggle] }

    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Game" }
    Card {
        model: view.GameButton
        Accessible.name: "Choose the game"
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            Picture { Layout.preferredWidth: 112; Layout.preferredHeight: 63; model: view.gamePicture; radius: Theme.radiusSmall }
            Label { Layout.fillWidth: true; role: "heading"; wrapMode: Text.Wrap; model: view.gameName }
            Icon { name: "pencil-fill"; color: Theme.textMuted; size: 18 }
        }
    }

    footer: PrimaryButton { model: view.CreateButton }
}
