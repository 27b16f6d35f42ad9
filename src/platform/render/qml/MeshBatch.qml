import QtQuick
import QtQuick3D

// Every object that shows one mesh in one way, drawn at once through instancing. The colour comes
// from the mesh's vertices times each instance's colour; the glow and the fog are worked out here too.
Model {
    id: batch

    property color fogColor: "#7fb2e5"
    property real fogStart: 20
    property real fogEnd: 80
    property real fogAmount: 0

    materials: [
        CustomMaterial {
            property color fogColor: batch.fogColor
            property real fogStart: batch.fogStart
            property real fogEnd: batch.fogEnd
            property real fogAmount: batch.fogAmount

            shadingMode: CustomMaterial.Shaded
            vertexShader: "shaders/mesh.vert"
            fragmentShader: "shaders/mesh.frag"
        }
    ]
}
