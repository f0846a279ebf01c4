// The middle pass of the showcase's three-pass chain: a fuzzy shell a little outside the
// surface, cut into tufts by a hashed grid, so the ball underneath shows through between them.
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat3 u_normal_matrix;
uniform float shell_offset;  // metres along the normal

#pragma stage vertex
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
out vec3 v_normal;
out vec2 v_uv;

void main() {
    v_normal = u_normal_matrix * a_normal;
    v_uv = a_uv;
    vec4 world = u_model * vec4(a_position, 1.0);
    world.xyz += normalize(v_normal) * shell_offset;
    gl_Position = u_view_projection * world;
}

#pragma stage fragment
uniform vec4 tuft_color;
uniform float density;
uniform vec3 u_ambient;
uniform bool u_sun_on;
uniform vec3 u_sun_to_light;
uniform vec3 u_sun_color;

in vec3 v_normal;
in vec2 v_uv;
out vec4 frag_color;

float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

void main() {
    // A round tuft of its own size in each cell of the grid; the rest of the cell is open.
    vec2 grid = v_uv * vec2(density * 2.0, density);
    vec2 cell = floor(grid);
    vec2 offset = fract(grid) - 0.5;
    if (length(offset) > 0.15 + 0.35 * hash(cell)) discard;
    vec3 n = normalize(v_normal);
    vec3 light = u_ambient;
    if (u_sun_on) light += u_sun_color * max(dot(n, u_sun_to_light) * 0.8 + 0.2, 0.0);
    frag_color = vec4(tuft_color.rgb * light, 1.0);
}
