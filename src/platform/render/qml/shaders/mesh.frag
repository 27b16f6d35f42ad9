VARYING vec4 vColor;
VARYING float vEmission;
VARYING vec3 vGlow;
VARYING vec3 vSkyBehind;

// The screen's curve and back, as the lit material's own: the sky is added on the screen's curve.
vec3 toScreen(vec3 c)
{
    vec3 s1 = sqrt(clamp(c, 0.0, 1.0));
    vec3 s2 = sqrt(s1);
    vec3 s3 = sqrt(s2);
    return 0.585122381 * s1 + 0.783140355 * s2 - 0.368262736 * s3;
}

vec3 fromScreen(vec3 c)
{
    return c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878);
}

void MAIN()
{
    BASE_COLOR = vec4(vColor.rgb, 1.0);
    EMISSIVE_COLOR = vColor.rgb * vEmission + vGlow;
    METALNESS = 0.0;
    ROUGHNESS = 0.8;
    SPECULAR_AMOUNT = 0.15;
}

void POST_PROCESS()
{
    float distance = length(VAR_WORLD_POSITION - CAMERA_POSITION);
    float fog = fogAmount * clamp((distance - fogStart) / max(0.001, fogEnd - fogStart), 0.0, 1.0);
    vec3 color = mix(COLOR_SUM.rgb, fogColor.rgb, fog);
    // The sky behind what is painted see-through adds to it on the screen's curve; the view itself
    // stays opaque.
    if (vSkyBehind != vec3(0.0))
        color = fromScreen(clamp(toScreen(color) + vSkyBehind, 0.0, 1.0));
    COLOR_SUM = vec4(color, 1.0);
}
