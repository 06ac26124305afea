// Every mesh, sprite and particle. Shaders.json picks LIT, GLOSS, GLOW, RIPPLE, FOG, ADDITIVE and DISTANCE; each draw
// adds what it needs of TEXTURE, ALPHA_TEXTURE, LIGHTMAP, LAMPS and SHADOWS. Without a graphics card every value
// handed to the fragment shader costs, so light is worked out here.

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
layout(location = 4) in vec2 uv2;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec4 uUvTransform;
uniform vec4 uLightmapTransform;
uniform float uIntensity;

out vec4 vColor;
out float vHaze;
out vec2 vLight;  // x: how much of the sky the surface sees; y: how much of the sun.
out vec2 vUv;
flat out vec2 vEdge;
out vec2 vLightmapUv;
out vec3 vShadow;
out vec3 vNormal;
out vec3 vPosition;

void main() {
    vec4 world = uModel * vec4(position, 1.0);
    gl_Position = worldToClip * world;
    vColor = color * uColor;
    vHaze = gl_Position.w * fog.x + fog.y;
    vUv = uv * uUvTransform.xy + uUvTransform.zw;
    vEdge = uv2;
    vLightmapUv = uv2 * uLightmapTransform.xy + uLightmapTransform.zw;
#ifdef GLOW
    // A lamp is dark glass when off, and burns towards white above full strength.
    vColor.rgb = vColor.rgb * (0.45 + 0.75 * uIntensity) + 0.18 * uIntensity * uIntensity;
#endif
#ifdef LIT
    vec3 n = normalize(uNormalMatrix * normal);
    // The sky is taken to be brighter on one side, so that the corners of a house still show in the shade. The curve
    // on the sunlight stands in for gamma: it keeps walls under a high sun bright.
    float facingSun = max(dot(n, toSun.xyz), 0.0);
    vLight = vec2(0.56 + dot(n, vec3(0.3, 0.44, -0.12)), facingSun * (1.7 - 0.7 * facingSun));
    vShadow = (worldToShadow * vec4(world.xyz + n * shadowFilter.x, 1.0)).xyz;
    vNormal = n;
    vPosition = world.xyz;
#endif
}
