import QtQuick
import QtQuick3D

// Flat pictures of one texture and one sorting order, or plain rounded rectangles of their tint.
Model {
    id: batch

    property TextureData textureData: null
    property bool textured: false
    property bool additive: false
    property real fogAmount: 0

    castsShadows: false
    receivesShadows: false

    materials: [
        CustomMaterial {
            property real textured: batch.textured ? 1 : 0
            property TextureInput picture: TextureInput {
                enabled: batch.textured
                texture: Texture {
                    textureData: batch.textureData
                    tilingModeHorizontal: Texture.Repeat
                    tilingModeVertical: Texture.Repeat
                    generateMipmaps: true
                    mipFilter: Texture.Linear
                }
            }

            shadingMode: CustomMaterial.Unshaded
            cullMode: Material.NoCulling
            depthDrawMode: Material.NeverDepthDraw
            sourceBlend: CustomMaterial.SrcAlpha
            destinationBlend: batch.additive ? CustomMaterial.One : CustomMaterial.OneMinusSrcAlpha
            vertexShader: "shaders/sprite.vert"
            fragmentShader: "shaders/sprite.frag"
        }
    ]
}
