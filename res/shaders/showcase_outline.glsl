// The last pass of the showcase's chain: the surface pushed outwards and drawn from behind
// (front faces culled), leaving a dark line around the silhouette.
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat3 u_normal_matrix;
uniform float outline_width;  // metres

#pragma stage vertex
in vec3 a_position;
in vec3 a_normal;

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    world.xyz += normalize(u_normal_matrix * a_normal) * outline_width;
    gl_Position = u_view_projection * world;
}

#pragma stage fragment
uniform vec4 outline_color;
out vec4 frag_color;

void main() {
    frag_color = outline_color;
}
