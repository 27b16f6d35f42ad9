import QtQuick
import QtQuick.Layouts
import Corvane

// The end of a match: the notice that the other player left, then the result card with both sides'
// names and goals, Home and Play again.
Item {
    id: root

    property var view: null
    anchors.fill: parent

    HudPrompt {
        anchors.centerIn: parent
        model: root.view.OpponentLeftMessage
    }

    Dialog {
        view: root.view
        visible: root.view.Pop.visible
        titleModel: root.view.Heading
        // Only a win is celebrated in the accent: a loss is told plainly, without a sign that reads as
        // a prize, and a draw shows both players.
        readonly property string heading: root.view.Heading ? root.view.Heading.text : ""
        icon: heading === "You won!" ? "trophy" : heading === "You lost" ? "emoji-frown" : "people"
        iconColor: heading === "You won!" ? Theme.accent : Theme.textMuted

        // The two names over their goals, the colon level with the goals.
        GridLayout {
            Layout.alignment: Qt.AlignHCenter
            visible: root.view.ScoreCards.visible
            columns: 3
            columnSpacing: Theme.margin * 2
            rowSpacing: 2
            Label { Layout.alignment: Qt.AlignHCenter; role: "caption"; muted: true; model: root.view.Player1Name }
            Item { }
            Label { Layout.alignment: Qt.AlignHCenter; role: "caption"; muted: true; model: root.view.Player2Name }
            HudScore { Layout.alignment: Qt.AlignHCenter; model: root.view.Player1Goal; size: Theme.title }
            Label { Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter; role: "heading"; muted: true; text: ":" }
            HudScore { Layout.alignment: Qt.AlignHCenter; model: root.view.Player2Goal; size: Theme.title; color: Theme.danger }
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            visible: root.view.OtherPlayerLeftStatus.visible
            role: "body"
            text: "Your opponent left the match, so the win is yours."
            wrapMode: Text.WordWrap
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            SecondaryButton { Layout.fillWidth: true; model: root.view.Home; Accessible.name: "Home" }
            PrimaryButton { Layout.fillWidth: true; model: root.view.Retry; Accessible.name: "Play again" }
        }
    }
}
