// The same shapes lit once a corner instead of once a pixel: a low-poly face is flat, so the sun and
// the ambient light worked out at its corners are what each of its pixels would get, on the lit
// material's own terms. Only the fog, which changes across a long face, is left to the pixels.
VARYING vec4 vLit;
VARYING vec4 vFromEye;

const float kRoughness = 0.8;
const float kReflectance = 0.04;  // of a dielectric seen face on

float schlick(float cosine)
{
    float n = 1.0 - cosine;
    float n2 = n * n;
    return n2 * n2 * n;
}

// Light adds up in linear terms and is shown on the screen's curve, as the lit material shows it.
vec3 toScreen(vec3 c)
{
    vec3 s1 = sqrt(clamp(c, 0.0, 1.0));
    vec3 s2 = sqrt(s1);
    vec3 s3 = sqrt(s2);
    return 0.585122381 * s1 + 0.783140355 * s2 - 0.368262736 * s3;
}

void MAIN()
{
    vec4 world = INSTANCE_MODEL_MATRIX * vec4(VERTEX, 1.0);
    // The normal through the inverse transpose of the instance's scale and turn (its cofactors), so
    // that a stretched box keeps its faces' normals square to its faces.
    mat3 m = mat3(INSTANCE_MODEL_MATRIX);
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 normal = normalize(cofactors * NORMAL) * sign(dot(m[0], cofactors[0]));

    // COLOR arrives with the instance colour in it already. The painted colour is taken with the
    // instance colour once more for the glow, and times the arriving colour again for the lit part,
    // as the material lit by pixels takes them.
    vec3 painted = COLOR.rgb * INSTANCE_COLOR.rgb;
    vec3 base = painted * COLOR.rgb;
    vec3 toEye = normalize(CAMERA_POSITION - world.xyz);
    vec3 sun = sunColor.rgb * sunBrightness;
    vec3 lit = base * ambientColor.rgb + painted * INSTANCE_DATA.x + INSTANCE_DATA.yzw * INSTANCE_DATA.yzw;
    float nDotL = dot(normal, sunDirection);
    if (nDotL > 0.0) {
        // A rough, non-metallic surface: a diffuse part that brightens towards the edges it is seen
        // or lit along, and a soft, wide highlight.
        float nDotV = max(0.0, dot(normal, toEye));
        vec3 halfway = normalize(toEye + sunDirection);
        float lDotH = max(0.0, dot(sunDirection, halfway));
        float nDotH = max(0.0, dot(normal, halfway));
        float edge90 = 0.5 + 2.0 * lDotH * lDotH * kRoughness;
        float diffuse = mix(1.0, edge90, schlick(nDotL)) * mix(1.0, edge90, schlick(nDotV)) * nDotL;
        float alpha = kRoughness * kRoughness;
        float alpha2 = alpha * alpha;
        float d = 1.0 + (alpha2 - 1.0) * nDotH * nDotH;
        float spread = alpha2 / (3.14159265 * d * d);
        float k = 0.5 * alpha;
        float visible = 0.5 / (nDotL * (1.0 - k) + k) * 0.5 / (nDotV * (1.0 - k) + k);
        float fresnel = mix(schlick(lDotH), 1.0, kReflectance);
        lit += base * sun * diffuse + sun * (nDotL * spread * fresnel * visible);
    }
    // A colour painted part see-through (a halo round the sun) lets the sky behind it shine through
    // and add to it.
    vLit = vec4(toScreen(lit), 1.0 - COLOR.a);
    vFromEye.xyz = world.xyz - CAMERA_POSITION;
    vec4 position = INSTANCE_MODELVIEWPROJECTION_MATRIX * vec4(VERTEX, 1.0);
    vFromEye.w = position.y / position.w;  // where it stands up the view, for the sky behind
    POSITION = position;
}
