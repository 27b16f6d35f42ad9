import QtQuick
import QtQuick.Layouts
import Corvane

// The share of the day's hold reached, above the circle, and the last run's result.
Item {
    id: root

    property var view: null

    anchors.fill: parent

    ColumnLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.safeBottom + 5 * Theme.unit
        spacing: 0
        Label {
            Layout.alignment: Qt.AlignHCenter
            role: "display"
            tabular: true
            font.pixelSize: Theme.hudScore
            model: root.view.Percentage
            Accessible.name: "Held " + text
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            role: "caption"
            muted: true
            text: "KEEP THE DOT IN THE CIRCLE"
        }
    }
}
