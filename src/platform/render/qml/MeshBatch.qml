import QtQuick
import QtQuick3D

// Every object that shows one mesh in one way, drawn at once through instancing. The colour comes
// from the mesh's vertices times each instance's colour; the glow and the fog are worked out here too.
// Without shadows the light is worked out once a corner (vertexLit), which is much cheaper to draw;
// with shadows each pixel is lit, since the shadow map is read pixel by pixel.
Model {
    id: batch

    property color fogColor: "#7fb2e5"
    property real fogStart: 20
    property real fogEnd: 80
    property real fogAmount: 0
    property bool vertexLit: false
    // The first sun and the scene's ambient light, for the light worked out once a corner.
    property vector3d sunDirection: Qt.vector3d(0, 1, 0)
    property color sunColor: "white"
    property real sunBrightness: 1
    property color ambientColor: "black"
    // The sky gradient behind the view, as drawn (black where there is none), which shows through
    // what is painted see-through.
    property vector4d skyTop: Qt.vector4d(0, 0, 0, 1)
    property vector4d skyHorizon: Qt.vector4d(0, 0, 0, 1)

    materials: [vertexLit ? vertexLitMaterial : shadedMaterial]

    CustomMaterial {
        id: shadedMaterial

        property color fogColor: batch.fogColor
        property real fogStart: batch.fogStart
        property real fogEnd: batch.fogEnd
        property real fogAmount: batch.fogAmount
        property vector4d skyTop: batch.skyTop
        property vector4d skyHorizon: batch.skyHorizon

        shadingMode: CustomMaterial.Shaded
        vertexShader: "shaders/mesh.vert"
        fragmentShader: "shaders/mesh.frag"
    }

    CustomMaterial {
        id: vertexLitMaterial

        property vector4d fogScreen: Qt.vector4d(batch.fogColor.r, batch.fogColor.g, batch.fogColor.b, 1)
        property real fogScale: batch.fogAmount / Math.max(0.001, batch.fogEnd - batch.fogStart)
        property real fogShift: batch.fogStart * fogScale
        property real fogAmount: batch.fogAmount
        property vector3d sunDirection: batch.sunDirection
        property color sunColor: batch.sunColor
        property real sunBrightness: batch.sunBrightness
        property color ambientColor: batch.ambientColor
        property vector4d skyTop: batch.skyTop
        property vector4d skyHorizon: batch.skyHorizon

        shadingMode: CustomMaterial.Unshaded
        vertexShader: "shaders/mesh_lit.vert"
        fragmentShader: "shaders/mesh_lit.frag"
    }
}
