import QtQuick
import QtQuick.Layouts

// The busy indicator: above everything, it dims the screen and takes every touch while it shows.
// A busy layout has this as its root; its panel blocks input too. The panel's widgets are `view`.
Item {
    id: busy

    property var view: null
    property string text: ""
    property var textModel: null

    anchors.fill: parent
    opacity: 0
    Component.onCompleted: opacity = 1
    Behavior on opacity { NumberAnimation { duration: Theme.normal } }

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: (wheel) => wheel.accepted = true
    }
    Rectangle {
        anchors.centerIn: parent
        width: Math.max(120, column.implicitWidth + 2 * Theme.margin)
        height: column.implicitHeight + 2 * Theme.margin
        radius: Theme.radius + 8
        color: Theme.card
        ColumnLayout {
            id: column
            anchors.centerIn: parent
            spacing: Theme.gap
            Spinner { Layout.alignment: Qt.AlignHCenter }
            Label {
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: busy.width - 4 * Theme.margin
                horizontalAlignment: Text.AlignHCenter
                muted: true
                model: busy.textModel
                text: busy.textModel ? busy.textModel.text : busy.text
                visible: text.length > 0
            }
        }
    }
}
