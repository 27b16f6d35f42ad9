VARYING vec4 vColor;

void MAIN()
{
    // The built-in rectangle spans -50 to 50: stretched over the whole view, just inside its far end.
    vec2 corner = VERTEX.xy / 50.0;
    vColor = mix(skyHorizon, skyTop, corner.y * 0.5 + 0.5);
    POSITION = vec4(corner, 0.99999, 1.0);
}
