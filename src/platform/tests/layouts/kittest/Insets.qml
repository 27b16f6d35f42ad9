import QtQuick
import Corvane

Panel {
    Label {
        objectName: "top"
        text: String(Theme.safeTop)
    }
    Label {
        model: view.Caption
    }
}
