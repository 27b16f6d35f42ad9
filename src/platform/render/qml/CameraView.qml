import QtQuick
import QtQuick3D

// What one engine camera sees: a 3D view of its layers, over its background colour or its sky gradient.
// The sky is drawn by the view itself, behind everything solid, so that the view is opaque and no
// full-view picture has to be blended under it.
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

    View3D {
        id: view

        anchors.fill: parent
        camera: cameraView.orthographic ? orthographicCamera : perspectiveCamera
        renderMode: View3D.Offscreen

        environment: SceneEnvironment {
            backgroundMode: cameraView.clearColor || cameraView.skyGradient ? SceneEnvironment.Color : SceneEnvironment.Transparent
            clearColor: cameraView.skyGradient ? cameraView.skyHorizon : cameraView.background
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

            Sky {
                visible: cameraView.skyGradient && !cameraView.orthographic
            }
        }

        OrthographicCamera {
            id: orthographicCamera

            position: cameraView.cameraPosition
            rotation: cameraView.cameraRotation
            clipNear: cameraView.clipNear
            clipFar: cameraView.clipFar
            horizontalMagnification: Math.max(1, view.height) / (2 * cameraView.orthographicSize)
            verticalMagnification: Math.max(1, view.height) / (2 * cameraView.orthographicSize)

            Sky {
                visible: cameraView.skyGradient && cameraView.orthographic
            }
        }
    }

    // The sky gradient, from the horizon colour at the foot of the view to the top colour at its head.
    // It rides with the camera, far out in front of it, so that it is sorted behind every solid shape;
    // its shader puts it over the whole view at the back of the depth range, where only the pixels
    // that nothing covers are shaded.
    component Sky: Model {
        source: "#Rectangle"
        position: Qt.vector3d(0, 0, -0.9 * cameraView.clipFar)
        castsShadows: false
        receivesShadows: false
        materials: CustomMaterial {
            property vector4d skyTop: Qt.vector4d(cameraView.skyTop.r, cameraView.skyTop.g, cameraView.skyTop.b, 1)
            property vector4d skyHorizon: Qt.vector4d(cameraView.skyHorizon.r, cameraView.skyHorizon.g,
                                                      cameraView.skyHorizon.b, 1)

            shadingMode: CustomMaterial.Unshaded
            depthDrawMode: Material.NeverDepthDraw
            cullMode: Material.NoCulling
            vertexShader: "shaders/sky.vert"
            fragmentShader: "shaders/sky.frag"
        }
    }
}
