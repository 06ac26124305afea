// See surface.vert. Inputs that a variant does not read are dropped when it is linked.

uniform sampler2D uTexture;
uniform sampler2D uAlphaTexture;
uniform sampler2D uLightmap;
uniform highp sampler2DShadow uShadowMap;
uniform vec3 uEmission;
uniform float uGloss;

in vec4 vColor;
in float vHaze;
in vec2 vUv;
flat in vec2 vEdge;  // x: the alpha of a distance field on its edge; y: texels from alpha 0 to 1, or 0 for a picture.
#ifdef LIT
in vec2 vLight;
in vec2 vLightmapUv;
in vec3 vShadow;
in vec3 vNormal;
in vec3 vPosition;
#endif

out vec4 result;

#ifdef LIT
// 1 in the sun, 0 in full shadow.
float Sunlight() {
#ifdef SHADOWS
    // Only on a shadow's edge are further samples taken, in a ring. It is a loop because a software rasteriser runs
    // both sides of every branch, but does leave a loop early.
    float sum = 0.0, taps = 0.0;
    vec2 offset = vec2(0.0);
    do {
        sum += textureLod(uShadowMap, vShadow + vec3(offset, 0.0), 0.0);
        offset = taps == 0.0 ? vec2(0.9, 0.35) * shadowFocus.w : vec2(-offset.y, offset.x);
        taps += 1.0;
    } while (taps < shadowFilter.y && (taps > 1.0 || (sum > 0.0 && sum < 1.0)));
    float lit = clamp(sum / taps * 1.5 - 0.25, 0.0, 1.0);

    vec2 offCentre = vShadow.xy - shadowFocus.xy;
    float reach = clamp(3.0 - 3.0 * dot(offCentre, offCentre) * shadowFocus.z, 0.0, 1.0);
    return 1.0 - (1.0 - lit) * reach * toSun.w;
#else
    return 1.0;
#endif
}

vec3 Lamplight() {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < kMaxLamps; ++i) {
        vec3 toLamp = lampPlace[i].xyz - vPosition;
        float squared = dot(toLamp, toLamp) + 0.01;
        float falloff = max(1.0 - squared * lampPlace[i].w, 0.0);
        sum += lampColor[i].rgb * (falloff * falloff * max(dot(vNormal, toLamp), 0.0) * inversesqrt(squared));
    }
    return sum;
}

// Lays a clear coat over a colour: the sky and the ground mirrored, more at a glancing angle, and a glint of sun.
vec4 Coat(vec4 base, float sunlight) {
    vec3 n = vNormal;
#ifdef RIPPLE
    vec2 p = vPosition.xz;
    vec2 swell = sin(vec2(dot(p, vec2(0.9, 0.4)), dot(p, vec2(-0.3, 1.1))) + eye.w * vec2(1.3, 0.9));
    vec2 chop = sin(vec2(dot(p, vec2(2.1, -1.3)), dot(p, vec2(1.6, 2.3))) + swell.yx * 1.5 - eye.w * 1.9);
    n.xz += (swell + chop) * 0.035 * gl_FragCoord.w / (gl_FragCoord.w + 0.02);
#endif
    n = normalize(n);
    vec3 sight = normalize(vPosition - eye.xyz);
    vec3 mirrored = reflect(sight, n);
#ifdef RIPPLE
    mirrored.y = max(mirrored.y, 0.06);  // Open water has no ground to mirror.
#endif
    vec3 surroundings = mix(ambientGround.rgb * 0.7, SkyGradient(mirrored.y), smoothstep(-0.06, 0.06, mirrored.y));
    float glancing = 1.0 - abs(dot(sight, n));
    float mirror = uGloss * (0.1 + 0.55 * glancing * glancing * glancing) * (0.6 + 0.4 * sunlight);
    float glint = max(dot(mirrored, toSun.xyz) * 8.0 - 7.0, 0.0);
    glint *= glint;
    glint *= (0.5 + 1.2 * glint * glint * glint) * uGloss * sunlight;
    return vec4(mix(base.rgb, surroundings, mirror) + sunColor.rgb * glint, min(base.a + mirror * base.a, 1.0));
}
#endif

void main() {
    vec4 color = vColor;
#ifdef TEXTURE
    vec4 texel = texture(uTexture, vUv);
#ifdef DISTANCE
    vec2 size = vec2(textureSize(uTexture, 0));
    vec2 across = dFdx(vUv) * size;
    vec2 up = dFdy(vUv) * size;
    float pixelsPerTexel = inversesqrt(max(max(dot(across, across), dot(up, up)), 1e-4));
    // Drawn so small that a pixel outreaches the field, the edge must still fade out within it.
    float steepness = max(vEdge.y * pixelsPerTexel, 1.0 / max(2.0 * vEdge.x, 0.01));
    if (vEdge.y > 0.0) texel.a = clamp((texel.a - vEdge.x) * steepness + 0.5, 0.0, 1.0);
#endif
    color *= texel;
#endif
#ifdef ALPHA_TEXTURE
    color.a = vColor.a * texture(uAlphaTexture, vUv).r;
#endif

#ifdef LIT
    float sunlight = Sunlight();
    vec3 light = mix(ambientGround.rgb, ambientSky.rgb, vLight.x) + sunColor.rgb * (vLight.y * sunlight);
#ifdef LIGHTMAP
    light *= texture(uLightmap, vLightmapUv).rgb;
#endif
#ifdef LAMPS
    light += Lamplight();
#endif
    color.rgb = color.rgb * light + uEmission;
#ifdef GLOSS
    color = Coat(color, sunlight);
#endif
#endif

#ifdef FOG
    float clear = 1.0 - clamp(vHaze, 0.0, 1.0);
#ifdef ADDITIVE
    color.a *= clear;
#else
    color.rgb = mix(fogColor.rgb, color.rgb, clear);
#endif
#endif
#ifdef OPAQUE
    color.a = 1.0;
#endif
    result = color;
}
