import QtQuick
import Corvane

BusyIndicator {
    textModel: view.Label
}
