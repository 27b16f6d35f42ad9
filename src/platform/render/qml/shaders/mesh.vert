VARYING vec4 vColor;
VARYING float vEmission;

void MAIN()
{
    vColor = COLOR * INSTANCE_COLOR;
    vEmission = INSTANCE_DATA.x;
}
