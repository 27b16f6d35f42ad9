import QtQuick
import QtQuick.Layouts
import Corvane

// The e-mail question after a turn. Its card lies over the turn's result, so it repeats whose turn it
// was, the score and the time above the question's field.
Dialog {
    id: dialog
    title: "Your results by e-mail"
    message: dialog.compact ? "" : "Leave an address and the final ranking comes to you once the challenge ends."
    icon: "envelope-fill"

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: result.implicitHeight + 2 * Theme.unit * 1.5
        radius: Theme.radius
        color: Theme.cardRaised

        GridLayout {
            id: result
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.gap }
            columns: 3
            columnSpacing: Theme.gap
            rowSpacing: 0
            Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "PLAYER" }
            Label { Layout.alignment: Qt.AlignHCenter; role: "caption"; muted: true; text: "SCORE" }
            Label { Layout.alignment: Qt.AlignHCenter; role: "caption"; muted: true; text: "TIME" }
            Label {
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.preferredWidth: 0
                role: "heading"
                maximumLineCount: 1
                wrapMode: Text.NoWrap
                model: dialog.view.resultName
            }
            Label { Layout.alignment: Qt.AlignHCenter; role: "heading"; tabular: true; model: dialog.view.resultScore }
            Label { Layout.alignment: Qt.AlignHCenter; role: "heading"; tabular: true; model: dialog.view.resultTime }
        }
    }
    TextField { Layout.fillWidth: true; fill: Theme.cardRaised; model: dialog.view.emailField; label: "E-mail"; accessibleName: "E-mail" }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        SecondaryButton { Layout.fillWidth: true; model: dialog.view.CancelButton }
        PrimaryButton { Layout.fillWidth: true; model: dialog.view.SendButton }
    }
}
