VARYING vec2 vUv;
VARYING vec2 vLocal;
VARYING vec2 vCorner;
VARYING vec4 vColor;

void MAIN()
{
    vLocal = UV0;
    vUv = UV0 * INSTANCE_DATA.zw + INSTANCE_DATA.xy;
    vCorner = INSTANCE_DATA.xy;
    vColor = INSTANCE_COLOR;
    POSITION = INSTANCE_MODELVIEWPROJECTION_MATRIX * vec4(VERTEX, 1.0);
}
