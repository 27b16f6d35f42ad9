VARYING vec4 vColor;
VARYING float vEmission;
VARYING vec3 vGlow;

void MAIN()
{
    vColor = COLOR * INSTANCE_COLOR;
    vEmission = INSTANCE_DATA.x;
    // The emission colour is light of the object's own, whatever the mesh's painted colours.
    vGlow = INSTANCE_DATA.yzw;
    // Written out, so that the shadow passes place each instance as the colour pass does.
    POSITION = INSTANCE_MODELVIEWPROJECTION_MATRIX * vec4(VERTEX, 1.0);
}
