VARYING vec4 vColor;
VARYING float vEmission;
VARYING vec3 vGlow;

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
    COLOR_SUM = vec4(mix(COLOR_SUM.rgb, fogColor.rgb, fog), COLOR_SUM.a);
}
