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
        // A cup for a win only: a loss gets the finish flag, a draw both players.
        icon: {
            const heading = root.view.Heading ? root.view.Heading.text : ""
            return heading === "You won!" ? "trophy" : heading === "You lost" ? "flag" : "people"
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            visible: root.view.ScoreCards.visible
            spacing: Theme.margin * 2
            ColumnLayout {
                spacing: 2
                Label { Layout.alignment: Qt.AlignHCenter; role: "caption"; muted: true; model: root.view.Player1Name }
                HudScore { Layout.alignment: Qt.AlignHCenter; model: root.view.Player1Goal; size: Theme.title }
            }
            Label { role: "heading"; muted: true; text: ":" }
            ColumnLayout {
                spacing: 2
                Label { Layout.alignment: Qt.AlignHCenter; role: "caption"; muted: true; model: root.view.Player2Name }
                HudScore { Layout.alignment: Qt.AlignHCenter; model: root.view.Player2Goal; size: Theme.title; color: Theme.danger }
            }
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
