import QtQuick

// A "+n" that rises from where something scored and fades; several may be in the air at once. With a
// Text widget as `model`, each change of the widget floats its text (a controller repeating the same
// "+10" also changes its animation state); or call show(text, x, y).
Item {
    id: root

    property var model: null

    property color color: Theme.accent
    property int size: Theme.hudPrompt
    property real rise: 96

    function show(text, x, y) {
        bubble.createObject(root, { "text": text, "x": x === undefined ? root.width / 2 : x, "y": y === undefined ? root.height / 2 : y })
    }

    Connections {
        target: root.model
        ignoreUnknownSignals: true
        function onChanged() {
            if (root.model.visible && root.model.text.length > 0)
                root.show(root.model.text)
        }
    }

    Component {
        id: bubble
        Label {
            id: label
            property real startY: y
            tabular: true
            color: root.color
            font.pixelSize: root.size
            font.weight: Font.Black
            style: Text.Outline
            styleColor: Theme.hudShadow
            wrapMode: Text.NoWrap
            transform: Translate { x: -label.width / 2 }
            ParallelAnimation {
                running: true
                NumberAnimation { target: label; property: "y"; to: label.startY - root.rise; duration: 900; easing.type: Easing.OutCubic }
                SequentialAnimation {
                    PauseAnimation { duration: 450 }
                    NumberAnimation { target: label; property: "opacity"; to: 0; duration: 450 }
                }
                NumberAnimation { target: label; property: "scale"; from: 0.6; to: 1; duration: 220; easing.type: Easing.OutBack }
                onFinished: label.destroy()
            }
        }
    }
}
