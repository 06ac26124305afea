// The finished 3D picture, graded by a PostProcessProfile.

uniform sampler2D uTexture;
uniform vec4 uColor;  // rgb: colour filter.
uniform vec3 uGrade;  // Contrast, saturation, vignette.

in vec2 vUv;

out vec4 result;

void main() {
    vec3 color = texture(uTexture, vUv).rgb * uColor.rgb;
    color = (color - 0.5) * uGrade.x + 0.5;
    color = mix(vec3(dot(color, vec3(0.299, 0.587, 0.114))), color, uGrade.y);
    vec2 offCentre = vUv - 0.5;
    float corner = 2.0 * dot(offCentre, offCentre);
    result = vec4(color * (1.0 - uGrade.z * corner * corner), 1.0);
}
