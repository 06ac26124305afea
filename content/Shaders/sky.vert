// One triangle over the whole view, at the far plane.

out vec3 vDirection;

void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0;
    gl_Position = vec4(corner, 1.0, 1.0);
    vDirection = (clipToDirection * gl_Position).xyz;
}
