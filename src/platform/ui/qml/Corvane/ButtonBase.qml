import QtQuick
import QtQuick.Templates as T

// What every button of the kit shares: it follows a Button (or Toggle) widget, reports presses to it,
// and shows pressed, disabled and focus states.
T.AbstractButton {
    id: control

    property var model: null
    property color fill: Theme.card
    property color fillPressed: Theme.cardPressed
    property color ink: Theme.text
    property real radius: Theme.radius

    text: model ? model.text : ""
    visible: model ? model.visible : true
    enabled: model ? model.interactive : true
    opacity: (model ? model.alpha : 1) * (enabled ? 1 : 0.45)
    implicitHeight: Theme.controlHeight
    implicitWidth: Math.max(Theme.touch, contentItem.implicitWidth + 2 * Theme.margin)
    // A button squeezed into a narrow row (three to a row on a small phone) gives up its padding before
    // its word is cut short.
    leftPadding: Math.max(Theme.unit, Math.min(Theme.margin, (width - contentItem.implicitWidth) / 2))
    rightPadding: leftPadding
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: clicked()

    onClicked: if (model) model.click()

    scale: pressed ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: Theme.fast; easing.type: Easing.OutCubic } }

    background: Rectangle {
        radius: control.radius
        color: control.pressed ? control.fillPressed : control.fill
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.text
        Behavior on color { ColorAnimation { duration: Theme.fast } }
    }
    contentItem: Label {
        text: control.text
        role: "label"
        color: control.ink
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
        wrapMode: Text.NoWrap
    }
}
