import QtQuick
import QtQuick3D

// All lines of a view as ribbons facing the camera, coloured by their vertices.
Model {
    castsShadows: false
    receivesShadows: false

    materials: [
        CustomMaterial {
            shadingMode: CustomMaterial.Unshaded
            cullMode: Material.NoCulling
            sourceBlend: CustomMaterial.SrcAlpha
            destinationBlend: CustomMaterial.OneMinusSrcAlpha
            vertexShader: "shaders/line.vert"
            fragmentShader: "shaders/line.frag"
        }
    ]
}
