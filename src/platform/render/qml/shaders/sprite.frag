VARYING vec2 vUv;
VARYING vec2 vLocal;
VARYING vec2 vCorner;
VARYING vec4 vColor;

void MAIN()
{
    vec4 color = vColor;
    if (textured > 0.5) {
        color *= texture(picture, vUv);
    } else if (vCorner.x > 0.0) {
        // A rounded rectangle: the corner radius comes as a part of the width and of the height.
        vec2 fromEdge = min(vLocal, 1.0 - vLocal);
        vec2 inCorner = max(vCorner - fromEdge, 0.0) / vCorner;
        float edge = length(inCorner);
        float soft = fwidth(edge);
        color.a *= 1.0 - smoothstep(1.0 - soft, 1.0 + soft, edge);
    }
    if (color.a <= 0.002)
        discard;
    FRAGCOLOR = color;
}
