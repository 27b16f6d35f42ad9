import QtQuick
import QtQuick.Layouts

// A standard row: a leading avatar or icon, a title and a detail, and a trailing value or chevron.
// With a Button widget as `model` it is pressable.
Rectangle {
    id: row

    property var model: null
    property string title: ""
    property string detail: ""
    property string value: ""
    property string icon: ""
    property url picture: ""
    property string initials: ""
    property bool highlighted: false
    property bool chevron: model !== null
    // An action that cannot be undone (deleting an account): its title and icon take the danger colour.
    property bool danger: false

    width: parent ? parent.width : implicitWidth
    Layout.fillWidth: true
    implicitHeight: Math.max(64, texts.implicitHeight + 2 * Theme.gap)
    radius: Theme.radius
    color: area.pressed ? Theme.cardPressed : highlighted ? Theme.cardRaised : Theme.card
    border.width: highlighted ? 2 : 0
    border.color: Theme.accent
    visible: model ? model.visible : true
    opacity: model ? model.alpha * (model.interactive ? 1 : 0.45) : 1
    Behavior on color { ColorAnimation { duration: Theme.fast } }
    Accessible.role: model ? Accessible.Button : Accessible.ListItem
    Accessible.name: title

    RowLayout {
        anchors { fill: parent; leftMargin: Theme.gap; rightMargin: Theme.gap }
        spacing: Theme.gap
        Avatar {
            visible: String(row.picture).length > 0 || row.initials.length > 0
            source: row.picture
            initials: row.initials
            size: 40
        }
        Rectangle {
            visible: row.icon.length > 0
            implicitWidth: 40
            implicitHeight: 40
            radius: Theme.radiusSmall
            color: Theme.cardRaised
            Icon { anchors.centerIn: parent; name: row.icon; color: row.danger ? Theme.danger : Theme.accent; size: 20 }
        }
        ColumnLayout {
            id: texts
            Layout.fillWidth: true
            spacing: 2
            Label { Layout.fillWidth: true; text: row.title; color: row.danger ? Theme.danger : Theme.text; font.weight: Font.DemiBold; maximumLineCount: 1; lineHeight: row.detail.length > 0 ? 1.3 : 1 }
            Label { Layout.fillWidth: true; visible: row.detail.length > 0; text: row.detail; role: "caption"; muted: true; maximumLineCount: 2 }
        }
        Label {
            visible: row.value.length > 0
            text: row.value
            role: "heading"
            tabular: true
            color: row.highlighted ? Theme.accent : Theme.text
            wrapMode: Text.NoWrap
        }
        Icon { visible: row.chevron; name: "chevron-right"; color: Theme.textMuted; size: 18 }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: row.model !== null && row.model.interactive
        onClicked: row.model.click()
    }
}
