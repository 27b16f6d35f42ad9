import QtQuick
import QtQuick.Layouts

// The screen's main action, in the accent; with `danger` an action that destroys something.
ButtonBase {
    property bool danger: false
    Layout.fillWidth: true
    fill: danger ? Theme.danger : Theme.accent
    fillPressed: danger ? Theme.dangerPressed : Theme.accentPressed
    ink: danger ? Theme.text : Theme.accentInk
}
