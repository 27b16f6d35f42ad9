import QtQuick
import QtQuick.Layouts
import Corvane

// A level lost on the clock: try it again, or end the run.
Dialog {
    id: fail

    title: "Time's up"
    icon: "hourglass-bottom"

    Label {
        Layout.fillWidth: true
        text: fail.view.LevelText.text + " is still waiting for you."
        role: "heading"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        SecondaryButton { Layout.fillWidth: true; model: fail.view.GameOver; Accessible.name: "Game over" }
        PrimaryButton { Layout.fillWidth: true; model: fail.view.RestartLevel; Accessible.name: "Restart" }
    }
}
