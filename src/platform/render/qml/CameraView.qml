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
    // Set by the renderer for the lowest view when it covers the whole window. Without MSAA that view
    // draws straight into the window, under the panels: no picture of its own at the view's size, with
    // a depth buffer, and no full-window picture of it drawn again. MSAA comes only with a picture of
    // the view's own (straight into the window it would take the window's samples, which every panel
    // would pay for too), and a view over another keeps one so that it clears only its own part.
    property bool intoWindow: false
    readonly property bool direct: intoWindow && quality < 4
    // Drawn straight into the window, the view clears nothing itself: its background colour is drawn
    // as a sky of one colour.
    readonly property bool paintsSky: skyGradient || (direct && clearColor)
    readonly property color paintedTop: skyGradient ? skyTop : background
    readonly property color paintedHorizon: skyGradient ? skyHorizon : background
    readonly property color windowColor: Window.window ? Window.window.color : "black"
    readonly property alias scene: view.scene

    View3D {
        id: view

        anchors.fill: parent
        camera: cameraView.orthographic ? orthographicCamera : perspectiveCamera
        renderMode: cameraView.direct ? View3D.Underlay : View3D.Offscreen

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
                visible: cameraView.paintsSky && !cameraView.orthographic
            }

            Under {
                visible: cameraView.direct && !cameraView.orthographic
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
                visible: cameraView.paintsSky && cameraView.orthographic
            }

            Under {
                visible: cameraView.direct && cameraView.orthographic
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
            property vector4d skyTop: Qt.vector4d(cameraView.paintedTop.r, cameraView.paintedTop.g,
                                                  cameraView.paintedTop.b, 1)
            property vector4d skyHorizon: Qt.vector4d(cameraView.paintedHorizon.r, cameraView.paintedHorizon.g,
                                                      cameraView.paintedHorizon.b, 1)

            shadingMode: CustomMaterial.Unshaded
            depthDrawMode: Material.NeverDepthDraw
            cullMode: Material.NoCulling
            vertexShader: "shaders/sky.vert"
            fragmentShader: "shaders/sky.frag"
        }
    }

    // What a picture of the view's own shows of the window under it: where see-through paint leaves
    // the alpha below one, the window's colour adds to the picture by what the alpha lacks. Drawn
    // straight into the window, the window keeps that alpha, and this adds the window's colour by it
    // after everything else, so that the picture is the same either way and the window ends opaque.
    component Under: Model {
        source: "#Rectangle"
        position: Qt.vector3d(0, 0, -1.01 * cameraView.clipNear)
        // Sorted after every see-through shape, whatever their sorting orders.
        depthBias: -1e12
        castsShadows: false
        receivesShadows: false
        materials: CustomMaterial {
            property vector4d underColor: Qt.vector4d(cameraView.windowColor.r, cameraView.windowColor.g,
                                                      cameraView.windowColor.b, 1)

            shadingMode: CustomMaterial.Unshaded
            depthDrawMode: Material.NeverDepthDraw
            cullMode: Material.NoCulling
            sourceBlend: CustomMaterial.OneMinusDstAlpha
            destinationBlend: CustomMaterial.One
            vertexShader: "shaders/under.vert"
            fragmentShader: "shaders/under.frag"
        }
    }
}
