import QtQuick
import QtQuick.Layouts

// A picture tile of a menu grid: artwork, a title and a line under it, pressable through a Button
// widget. A locked tile shows a lock and stays pressable, so that it can say why.
Rectangle {
    id: tile

    property var model: null
    property string title: model ? model.text : ""
    property string detail: ""
    property string icon: ""
    property url picture: ""
    property string badge: ""
    property bool locked: false
    property bool featured: false

    Layout.fillWidth: true
    Layout.fillHeight: true
    implicitWidth: 160
    implicitHeight: featured ? 200 : 152
    radius: Theme.radius
    color: area.pressed ? Theme.cardPressed : Theme.card
    clip: true
    visible: model ? model.visible : true
    opacity: model ? model.alpha * (model.interactive ? 1 : 0.5) : 1
    scale: area.pressed ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: Theme.fast; easing.type: Easing.OutCubic } }
    Behavior on color { ColorAnimation { duration: Theme.fast } }
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: if (model) model.click()

    SizedImage {
        id: art
        readonly property bool ready: status === Image.Ready
        anchors.fill: parent
        address: tile.picture
        fillMode: Image.PreserveAspectCrop
        // Cropped from the bottom, which the cover and the title hide anyway: the subject keeps its top.
        verticalAlignment: Image.AlignTop
        opacity: ready ? 1 : 0
    }
    // Keeps the title readable over artwork.
    Rectangle {
        anchors.fill: parent
        visible: art.ready
        gradient: Gradient {
            GradientStop { position: 0.3; color: "transparent" }
            GradientStop { position: 0.62; color: Theme.artScrimMiddle }
            GradientStop { position: 1.0; color: Theme.artScrimBottom }
        }
    }
    Rectangle {
        visible: tile.icon.length > 0 && !art.ready
        x: Theme.gap
        y: Theme.gap
        width: 44
        height: 44
        radius: Theme.radiusSmall
        color: tile.featured ? Theme.accent : Theme.cardRaised
        Icon { anchors.centerIn: parent; name: tile.icon; size: 24; color: tile.featured ? Theme.accentInk : Theme.accent }
    }
    Badge {
        anchors { right: parent.right; top: parent.top; margins: Theme.unit * 1.5 }
        text: tile.badge
    }
    Icon {
        visible: tile.locked
        anchors { right: parent.right; top: parent.top; margins: Theme.gap }
        name: "lock-fill"
        size: 18
        color: Theme.textMuted
    }
    ColumnLayout {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.gap }
        spacing: 2
        Label {
            Layout.fillWidth: true
            text: tile.title
            role: tile.featured ? "title" : "heading"
            maximumLineCount: 2
        }
        Label {
            Layout.fillWidth: true
            visible: tile.detail.length > 0
            text: tile.detail
            role: "caption"
            muted: true
            maximumLineCount: 1
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: tile.model !== null
        onClicked: tile.model.click()
    }
}
