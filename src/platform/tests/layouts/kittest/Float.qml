import QtQuick
import Corvane

Hud {
    FloatingScore {
        objectName: "floats"
        anchors.fill: parent
        model: view.Bonus
    }
}
