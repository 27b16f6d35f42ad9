VARYING vec4 vLit;
VARYING vec4 vFromEye;

void MAIN()
{
    // fogScale is the fog's amount over its depth, fogShift its start times fogScale; the fog colour
    // comes on the screen's curve, as the light does.
    float fog = clamp(length(vFromEye.xyz) * fogScale - fogShift, 0.0, fogAmount);
    // Mixed on the screen's curve, a thin fog would show less than it does mixed in light; bending
    // its share up makes up for most of that.
    vec3 color = mix(vLit.rgb, fogScreen.rgb, fog * (2.0 - fog));
    if (vLit.a > 0.0)
        color += vLit.a * mix(skyHorizon.rgb, skyTop.rgb, vFromEye.w * 0.5 + 0.5);
    FRAGCOLOR = vec4(color, 1.0);
}
