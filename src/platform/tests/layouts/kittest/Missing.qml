import QtQuick
import Corvane

Panel {
    Label {
        model: view.Present
    }
    Label {
        model: view.Absent
    }
}
