import QtQuick
import Corvane

Panel {
    Picture { x: 0; y: 0; width: 60; height: 40; model: view.Wide }
    Picture { x: 0; y: 50; width: 60; height: 40; model: view.Later; fillMode: Image.PreserveAspectFit }
}
