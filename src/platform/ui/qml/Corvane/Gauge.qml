import QtQuick

// A gauge that fills with an Image widget's fill amount (0..1): along its length, from the start. The
// colour turns from the accent to the danger colour past `dangerAt` when set.
Rectangle {
    id: gauge

    property var model: null
    property real value: model ? model.fill : 0
    property bool vertical: false
    property real dangerAt: 2
    property color fillColor: value >= dangerAt ? Theme.danger : Theme.accent

    implicitWidth: vertical ? 20 : 200
    implicitHeight: vertical ? 200 : 20
    radius: Math.min(width, height) / 2
    color: Theme.hudTrack
    border.width: 2
    border.color: Theme.hudEdge
    visible: model ? model.visible : true
    opacity: model ? model.alpha : 1
    Accessible.role: Accessible.ProgressBar
    Accessible.name: model ? model.name : ""

    Rectangle {
        readonly property real amount: Math.max(0, Math.min(1, gauge.value))
        x: 3
        y: gauge.vertical ? parent.height - 3 - height : 3
        width: gauge.vertical ? parent.width - 6 : Math.max(height * (amount > 0 ? 1 : 0), (parent.width - 6) * amount)
        height: gauge.vertical ? Math.max(width * (amount > 0 ? 1 : 0), (parent.height - 6) * amount) : parent.height - 6
        radius: Math.min(width, height) / 2
        color: gauge.fillColor
        Behavior on color { ColorAnimation { duration: Theme.normal } }
    }
}
