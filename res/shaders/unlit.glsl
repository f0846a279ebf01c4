// An unlit surface: one colour, times the vertex colour where the mesh has one (white where it
// has none). For debug shapes, and the smallest complete example of a shader file (the format
// is described in engine/render/gl/shader_source.h).
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform vec4 u_color;

#pragma stage vertex
in vec3 a_position;
in vec4 a_color;
out vec4 v_color;

void main() {
    v_color = a_color * u_color;
    gl_Position = u_view_projection * u_model * vec4(a_position, 1.0);
}

#pragma stage fragment
in vec4 v_color;
out vec4 frag_color;

void main() {
    frag_color = v_color;
}
