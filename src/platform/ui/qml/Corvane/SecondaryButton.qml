import QtQuick
import QtQuick.Layouts

// Any other action: a quiet card-coloured button, raised a shade on a card or a dialog so that it
// does not melt into it, or an outline with `outline`.
ButtonBase {
    id: control
    property bool outline: false
    property bool danger: false
    // Whether a surface that raises its controls (a Card, a Dialog's card) holds the button.
    readonly property bool onCard: {
        for (let item = parent; item; item = item.parent)
            if (item.raisesControls === true)
                return true
        return false
    }
    Layout.fillWidth: true
    fill: outline ? "transparent" : onCard ? Theme.cardRaised : Theme.card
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
