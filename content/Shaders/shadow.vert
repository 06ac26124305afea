// Depth as the sun sees it.

layout(location = 0) in vec3 position;

uniform mat4 uModel;  // From the mesh straight to the shadow map.

void main() { gl_Position = uModel * vec4(position, 1.0); }
