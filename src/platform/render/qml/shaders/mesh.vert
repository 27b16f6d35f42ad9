VARYING vec4 vColor;
VARYING float vEmission;

void MAIN()
{
    vColor = COLOR * INSTANCE_COLOR;
    vEmission = INSTANCE_DATA.x;
    // Written out, so that the shadow passes place each instance as the colour pass does.
    POSITION = INSTANCE_MODELVIEWPROJECTION_MATRIX * vec4(VERTEX, 1.0);
}
