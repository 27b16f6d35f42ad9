import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "My performance"
    backModel: view.HomeButton

    Card {
        model: view.PersonalLogButton
        Label { role: "heading"; text: "Personal log" }
        Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Every workout you have done, your best and your streaks." }
    }
    Card {
        model: view.LeaderboardButton
        Label { role: "heading"; text: "Leaderboard" }
        Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "See where you stand in every game." }
    }
}
