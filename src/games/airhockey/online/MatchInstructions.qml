import QtQuick
import QtQuick.Layouts
import Corvane

// How the online match is played.
Screen {
    title: "How to play"
    backModel: view.BackButton

    Card {
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            Label { Layout.fillWidth: true; role: "heading"; text: "Tilt to drive your paddle" }
            Label { Layout.fillWidth: true; role: "body"; wrapMode: Text.WordWrap; text: "Hold your plank and tilt the board the way you want your paddle to go: far edge down to attack, near edge down to fall back, left and right to cover your goal. Any tilt moves it at full speed." }
            Label { Layout.fillWidth: true; role: "heading"; text: "First to 5 goals" }
            Label { Layout.fillWidth: true; role: "body"; wrapMode: Text.WordWrap; text: "A match lasts 3 minutes. The first player to score 5 goals wins; otherwise the most goals win when the clock runs out, and equal goals are a draw." }
            Label { Layout.fillWidth: true; role: "heading"; text: "Nobody there?" }
            Label { Layout.fillWidth: true; role: "body"; wrapMode: Text.WordWrap; text: "When no opponent joins within 30 seconds you play Corvane Team instead. Leaving a match with a double tap counts as a loss." }
        }
    }
}
