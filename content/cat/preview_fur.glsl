// The cat preview's stand-in for the game's fur: plain shells along the normal, cut into
// strands by a jittered grid in the body's rest space, so the silhouette and the face can be
// judged as they will look under a coat. Not the game's fur shader; the preview alone draws it.
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat3 u_normal_matrix;
uniform float shell_height;  // 0 for the base, 1 for the outermost shell
uniform float fur_length;    // metres

#pragma stage vertex
in vec3 a_position;
in vec3 a_normal;
in vec4 a_color;
out vec3 v_normal;
out vec3 v_rest;
out float v_fur;

// The fur's vertex colours hold the rest position as a fraction of this box, and in alpha how
// long the fur grows there.
const vec3 REST_MIN = vec3(-0.1, -0.01, -0.52);
const vec3 REST_SIZE = vec3(0.2, 0.44, 0.8);

void main() {
    v_normal = normalize(u_normal_matrix * a_normal);
    v_rest = REST_MIN + a_color.rgb * REST_SIZE;
    v_fur = a_color.a;
    vec4 world = u_model * vec4(a_position, 1.0);
    world.xyz += v_normal * shell_height * fur_length * a_color.a;
    gl_Position = u_view_projection * world;
}

#pragma stage fragment
uniform vec4 fur_root;
uniform vec4 fur_tip;
uniform vec3 u_ambient;
uniform bool u_sun_on;
uniform vec3 u_sun_to_light;
uniform vec3 u_sun_color;

in vec3 v_normal;
in vec3 v_rest;
in float v_fur;
out vec4 frag_color;

vec3 hash3(vec3 p) {
    p = vec3(dot(p, vec3(127.1, 311.7, 74.7)), dot(p, vec3(269.5, 183.3, 246.1)), dot(p, vec3(113.5, 271.9, 124.6)));
    return fract(sin(p) * 43758.5453);
}

void main() {
    const float CELL = 0.0009;
    if (shell_height > 0.0) {
        if (v_fur < 0.08) discard;  // bare skin: the base alone
        // Distance to the nearest strand centre among the eight cells around the point.
        vec3 g = v_rest / CELL;
        vec3 base = floor(g - 0.5);
        float nearest = 9.0;
        for (int i = 0; i < 8; ++i) {
            vec3 cell = base + vec3(float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1));
            vec3 centre = cell + 0.15 + 0.7 * hash3(cell);
            nearest = min(nearest, length(g - centre));
        }
        if (nearest > 0.62 * (1.0 - pow(shell_height, 1.6))) discard;
    }
    vec3 n = normalize(v_normal);
    vec3 colour = mix(fur_root.rgb, fur_tip.rgb, shell_height) * (0.5 + 0.5 * shell_height);
    vec3 light = u_ambient;
    if (u_sun_on) light += u_sun_color * max(dot(n, u_sun_to_light) * 0.7 + 0.3, 0.0);
    frag_color = vec4(colour * light, 1.0);
}
