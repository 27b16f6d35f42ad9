import QtQuick
import QtQuick.Layouts

// A row with a caption and a switch, following a Toggle widget. The whole row is the touch target.
Rectangle {
    id: row

    property var model: null
    property string text: model ? model.text : ""
    property string detail: ""

    Layout.fillWidth: true
    implicitHeight: Math.max(Theme.controlHeight + Theme.unit, texts.implicitHeight + 2 * Theme.gap)
    radius: Theme.radius
    color: area.pressed ? Theme.cardPressed : Theme.card
    visible: model ? model.visible : true
    opacity: model ? model.alpha * (model.interactive ? 1 : 0.6) : 1
    Behavior on color { ColorAnimation { duration: Theme.fast } }
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: toggle.checked
    Accessible.onToggleAction: area.clicked(null)
    Accessible.onPressAction: area.clicked(null)

    ColumnLayout {
        id: texts
        anchors { left: parent.left; leftMargin: Theme.gap; right: toggle.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        spacing: 2
        Label { Layout.fillWidth: true; text: row.text; font.weight: Font.DemiBold }
        Label { Layout.fillWidth: true; visible: row.detail.length > 0; text: row.detail; role: "caption"; muted: true }
    }
    Toggle {
        id: toggle
        anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        checked: row.model ? row.model.checked : false
        Accessible.ignored: true
    }
    MouseArea {
        id: area
        anchors.fill: parent
        // A locked toggle still takes the press: its widget tells the controller.
        onClicked: if (row.model) row.model.click()
    }
}
