import QtQuick
import QtQuick3D

Window {
    width: 390
    height: 844
    visible: true

    View3D {
        anchors.fill: parent
        environment: SceneEnvironment {
            clearColor: "#14202c"
            backgroundMode: SceneEnvironment.Color
        }
        PerspectiveCamera { z: 300 }
        DirectionalLight {}
        Model {
            source: "#Cube"
            eulerRotation: Qt.vector3d(20, 30, 0)
            materials: CustomMaterial {
                shadingMode: CustomMaterial.Unshaded
                fragmentShader: "flat.frag"
            }
        }
    }

    Text {
        anchors.centerIn: parent
        text: "SCORE 120"
        font.pixelSize: 40
        color: "white"
    }
}
