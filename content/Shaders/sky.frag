// A gradient, the sun with its halo, and drifting clouds cut out of a tile of noise.

uniform sampler2D uTexture;

in vec3 vDirection;

out vec4 result;

void main() {
    vec3 direction = normalize(vDirection);
    vec3 color = SkyGradient(direction.y);
    float aboveHaze = clamp(direction.y * 7.0 - 0.1, 0.0, 1.0);

    float nearSun = dot(direction, toSun.xyz);
    float halo = max(nearSun * 5.0 - 4.0, 0.0);
    halo *= halo;
    halo *= halo;
    float glare = 0.3 * halo + 0.5 * halo * halo * halo * halo + smoothstep(0.9994, 0.9998, nearSun);
    color = mix(color, min(sunColor.rgb * 4.0, 1.0), min(glare, 1.0) * aboveHaze * min(sunColor.r * 8.0, 1.0));

    vec2 onCeiling = direction.xz / (abs(direction.y) + 0.3) * 0.3 + eye.w * vec2(0.0012, 0.0005);
    float thickness = texture(uTexture, onCeiling).r - (0.8 - 0.55 * skyColor.w);
    vec3 cloud = min(ambientSky.rgb * 0.5 + fogColor.rgb * 0.35 + sunColor.rgb * 0.95, 1.0);
    cloud = mix(cloud, fogColor.rgb, clamp(thickness * 4.0 - 0.3, 0.0, 0.7));
    result = vec4(mix(color, cloud, smoothstep(0.0, 0.09, thickness) * aboveHaze * 0.92), 1.0);
}
