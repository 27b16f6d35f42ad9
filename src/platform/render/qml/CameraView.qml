import QtQuick
import QtQuick3D

// What one engine camera sees: a sky gradient, when it has one, behind a 3D view of its layers.
Item {
    id: cameraView

    property bool orthographic: false
    property real fieldOfView: 60
    property real orthographicSize: 5
    property real clipNear: 0.3
    property real clipFar: 1000
    property vector3d cameraPosition: Qt.vector3d(0, 0, 0)
    property quaternion cameraRotation: Qt.quaternion(1, 0, 0, 0)
    property bool clearColor: true
    property color background: "#0e1420"
    property bool skyGradient: false
    property color skyTop: "#1e3a6e"
    property color skyHorizon: "#7fb2e5"
    property int quality: 4
    readonly property alias scene: view.scene

    Rectangle {
        anchors.fill: parent
        visible: cameraView.skyGradient
        gradient: Gradient {
            GradientStop {
                position: 0
                color: cameraView.skyTop
            }
            GradientStop {
                position: 1
                color: cameraView.skyHorizon
            }
        }
    }

    View3D {
        id: view

        anchors.fill: parent
        camera: cameraView.orthographic ? orthographicCamera : perspectiveCamera
        renderMode: View3D.Offscreen

        environment: SceneEnvironment {
            backgroundMode: cameraView.clearColor && !cameraView.skyGradient ? SceneEnvironment.Color : SceneEnvironment.Transparent
            clearColor: cameraView.background
            antialiasingMode: cameraView.quality >= 4 ? SceneEnvironment.MSAA : SceneEnvironment.NoAA
            antialiasingQuality: SceneEnvironment.High
        }

        PerspectiveCamera {
            id: perspectiveCamera

            position: cameraView.cameraPosition
            rotation: cameraView.cameraRotation
            fieldOfView: cameraView.fieldOfView
            clipNear: cameraView.clipNear
            clipFar: cameraView.clipFar
        }

        OrthographicCamera {
            id: orthographicCamera

            position: cameraView.cameraPosition
            rotation: cameraView.cameraRotation
            clipNear: cameraView.clipNear
            clipFar: cameraView.clipFar
            horizontalMagnification: Math.max(1, view.height) / (2 * cameraView.orthographicSize)
            verticalMagnification: Math.max(1, view.height) / (2 * cameraView.orthographicSize)
        }
    }
}
