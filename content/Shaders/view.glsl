// What every draw of one camera shares. Put in front of each shader; ViewBlock in view_block.h has the same layout.

precision highp float;

const int kMaxLamps = 4;

layout(std140) uniform View {
    mat4 worldToClip;
    mat4 clipToDirection;  // From the screen to the world direction seen there.
    mat4 worldToShadow;    // To the shadow map's texture coordinates and depth.
    vec4 eye;              // xyz: position; w: seconds of game time.
    vec4 toSun;            // xyz: unit vector; w: shadow strength.
    vec4 sunColor;
    vec4 ambientSky;
    vec4 ambientGround;
    vec4 skyColor;         // rgb: straight up; w: cloud cover.
    vec4 fogColor;
    vec4 fog;              // Haze is depth * x + y.
    vec4 shadowFocus;      // xy: where shadows fade around, in the map; z: 1 / radius^2; w: size of a texel.
    vec4 shadowFilter;     // x: metres that a surface is lifted off its own shadow; y: samples on an edge.
    vec4 lampPlace[kMaxLamps];  // xyz: position; w: 1 / range^2.
    vec4 lampColor[kMaxLamps];
};

// The cloudless sky at a height from 0 (horizon) to 1. It starts as the haze, so that distant ground melts into it.
vec3 SkyGradient(float height) {
    float low = 1.0 - clamp(height, 0.0, 1.0);
    low *= low;
    return mix(skyColor.rgb, fogColor.rgb, low * low);
}
