import QtQuick
import QtQuick.Layouts

// A rounded surface that groups content. With a Button widget as `model` the whole card is pressable.
Rectangle {
    id: card

    property var model: null
    property int padding: Theme.gap
    property alias spacing: column.spacing
    default property alias content: column.data
    readonly property bool pressable: model !== null
    readonly property bool pressed: area.pressed
    // Secondary buttons on the card take the raised colour.
    readonly property bool raisesControls: true

    signal clicked

    Layout.fillWidth: true
    implicitWidth: column.implicitWidth + 2 * padding
    implicitHeight: column.implicitHeight + 2 * padding
    radius: Theme.radius
    color: pressed ? Theme.cardPressed : Theme.card
    visible: model ? model.visible : true
    opacity: model ? model.alpha * (model.interactive ? 1 : 0.45) : 1
    scale: pressed ? 0.98 : 1
    Behavior on color { ColorAnimation { duration: Theme.fast } }
    Behavior on scale { NumberAnimation { duration: Theme.fast; easing.type: Easing.OutCubic } }
    Accessible.role: pressable ? Accessible.Button : Accessible.Pane
    Accessible.name: model && model.text ? model.text : ""

    ColumnLayout {
        id: column
        anchors { fill: parent; margins: card.padding }
        spacing: Theme.unit
    }
    MouseArea {
        id: area
        // Below the content, so that buttons inside the card keep their own presses.
        z: -1
        anchors.fill: parent
        enabled: card.pressable && card.model.interactive
        onClicked: {
            card.clicked()
            card.model.click()
        }
    }
}
