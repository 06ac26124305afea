// The finished 3D picture, graded by a PostProcessProfile.

uniform sampler2D uTexture;
uniform vec4 uColor;  // rgb: colour filter.
uniform vec3 uGrade;  // Contrast, saturation, vignette.

in vec2 vUv;

out vec4 result;

#ifdef SMOOTH_EDGES
float Brightness(vec4 color) { return color.g * 0.6 + color.r * 0.4; }

// Finds the run of an edge from the four diagonal neighbours, and blurs along it. Away from edges both samples fall
// on the pixel itself.
vec3 Picture() {
    vec2 size = vec2(textureSize(uTexture, 0));
    ivec2 here = clamp(ivec2(vUv * size), ivec2(1), ivec2(size) - 2);
    float rising = Brightness(texelFetch(uTexture, here + ivec2(1, 1), 0) - texelFetch(uTexture, here - ivec2(1, 1), 0));
    float falling = Brightness(texelFetch(uTexture, here + ivec2(1, -1), 0) - texelFetch(uTexture, here - ivec2(1, -1), 0));
    vec2 along = vec2(falling - rising, rising + falling);
    along = clamp(along / (min(abs(along.x), abs(along.y)) * 1.6 + 0.06), -1.0, 1.0) / size;
    return 0.5 * (textureLod(uTexture, vUv + along, 0.0).rgb + textureLod(uTexture, vUv - along, 0.0).rgb);
}
#else
vec3 Picture() { return texture(uTexture, vUv).rgb; }
#endif

void main() {
    vec3 color = Picture() * uColor.rgb;
    color = (color - 0.5) * uGrade.x + 0.5;
    color = mix(vec3(dot(color, vec3(0.299, 0.587, 0.114))), color, uGrade.y);
    vec2 offCentre = vUv - 0.5;
    float corner = 2.0 * dot(offCentre, offCentre);
    result = vec4(color * (1.0 - uGrade.z * corner * corner), 1.0);
}
