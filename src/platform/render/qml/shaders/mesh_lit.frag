VARYING vec4 vLit;
VARYING vec4 vSun;
VARYING vec4 vNormal;
VARYING vec3 vFromEye;

vec3 toScreen(vec3 c)
{
    // Light adds up in linear terms and is shown in the screen's curve, as the lit material shows it.
    vec3 s1 = sqrt(clamp(c, 0.0, 1.0));
    vec3 s2 = sqrt(s1);
    vec3 s3 = sqrt(s2);
    return 0.585122381 * s1 + 0.783140355 * s2 - 0.368262736 * s3;
}

void MAIN()
{
    float distance = length(vFromEye);
    // The sunlit part brightens towards the edges a face is seen along, as a rough surface does.
    float seen = 1.0 - clamp(-dot(vNormal.xyz, vFromEye) / max(distance, 0.0001), 0.0, 1.0);
    float seen2 = seen * seen;
    vec3 lit = vLit.rgb + vSun.rgb * mix(1.0, vSun.w, seen2 * seen2 * seen);
    float fog = fogAmount * clamp((distance - fogStart) / max(0.001, fogEnd - fogStart), 0.0, 1.0);
    vec3 sky = mix(skyHorizon.rgb, skyTop.rgb, vNormal.w * 0.5 + 0.5);
    FRAGCOLOR = vec4(toScreen(mix(lit, fogColor.rgb, fog)) + sky * vLit.a, 1.0);
}
