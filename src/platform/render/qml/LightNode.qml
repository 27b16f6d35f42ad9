import QtQuick
import QtQuick3D

// An engine light: a sun, a point light or a spot light. Only the first sun casts shadows.
Node {
    id: light

    property int kind: 0
    property color color: "white"
    property real brightness: 1
    property real range: 10
    property real spotAngle: 30
    property bool shadows: false
    property color ambient: "black"
    property int quality: 4

    DirectionalLight {
        visible: light.kind === 0
        color: light.color
        brightness: light.brightness
        ambientColor: light.ambient
        castsShadow: light.shadows && light.quality > 0
        shadowMapQuality: light.quality >= 4 ? Light.ShadowMapQualityHigh : Light.ShadowMapQualityMedium
        shadowFactor: 55
        shadowMapFar: 120
    }

    PointLight {
        visible: light.kind === 1
        color: light.color
        brightness: light.brightness
        constantFade: 1
        linearFade: 0
        quadraticFade: 25 / Math.max(0.01, light.range * light.range)
    }

    SpotLight {
        visible: light.kind === 2
        color: light.color
        brightness: light.brightness
        coneAngle: light.spotAngle
        innerConeAngle: light.spotAngle * 0.7
        constantFade: 1
        linearFade: 0
        quadraticFade: 25 / Math.max(0.01, light.range * light.range)
    }
}
