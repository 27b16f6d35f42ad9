import QtQuick
import QtQuick.Layouts

// Any other action: a quiet card-coloured button, or an outline with `outline`.
ButtonBase {
    id: control
    property bool outline: false
    property bool danger: false
    Layout.fillWidth: true
    fill: outline ? "transparent" : Theme.card
    fillPressed: Theme.cardPressed
    ink: danger ? Theme.danger : Theme.text
    background: Rectangle {
        radius: control.radius
        color: control.pressed ? control.fillPressed : control.fill
        border.width: control.outline || control.visualFocus ? 2 : 0
        border.color: control.visualFocus ? Theme.text : Theme.divider
        Behavior on color { ColorAnimation { duration: Theme.fast } }
    }
}
