VARYING vec4 vColor;
VARYING float vEmission;
VARYING vec3 vGlow;
VARYING vec3 vSkyBehind;

void MAIN()
{
    vColor = COLOR * INSTANCE_COLOR;
    vEmission = INSTANCE_DATA.x;
    // The emission colour is light of the object's own, whatever the mesh's painted colours. It is
    // squared as the main colour is (COLOR arrives with the instance colour in it already), so that a
    // glow written as a colour shows as that colour.
    vGlow = INSTANCE_DATA.yzw * INSTANCE_DATA.yzw;
    // Written out, so that the shadow passes place each instance as the colour pass does.
    vec4 position = INSTANCE_MODELVIEWPROJECTION_MATRIX * vec4(VERTEX, 1.0);
    // A colour painted part see-through (a halo round the sun) lets the sky behind it shine through.
    vSkyBehind = (1.0 - COLOR.a) * mix(skyHorizon.rgb, skyTop.rgb, position.y / position.w * 0.5 + 0.5);
    POSITION = position;
}
