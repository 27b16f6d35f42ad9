import QtQuick
import QtQuick3D

// Flat pictures of one texture and one sorting order, or plain rounded rectangles of their tint.
Model {
    id: batch

    property TextureData textureData: null
    property bool textured: false
    // A picture that no sprite shows smaller than it is held is sent without mipmaps, which a sampler
    // would never read: the driver need not keep them (in the software one, about as much again as the
    // picture itself).
    property bool mipmapped: true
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
                    generateMipmaps: batch.mipmapped
                    mipFilter: batch.mipmapped ? Texture.Linear : Texture.None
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
