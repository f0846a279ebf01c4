// The cat preview's stand-in for the game's eye: an iris, a slit pupil and a dark rim drawn from
// the eyeball's planar map (0.5, 0.5 at the front pole, 0.5 from it one ball radius away), with
// a glint of the sun. Not the game's eye shader; the preview alone draws it.
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat3 u_normal_matrix;

#pragma stage vertex
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
out vec3 v_normal;
out vec3 v_world;
out vec2 v_uv;

void main() {
    v_normal = normalize(u_normal_matrix * a_normal);
    v_uv = a_uv;
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    gl_Position = u_view_projection * world;
}

#pragma stage fragment
uniform vec4 iris_color;
uniform vec3 u_ambient;
uniform bool u_sun_on;
uniform vec3 u_sun_to_light;
uniform vec3 u_sun_color;
uniform vec3 u_camera_position;

in vec3 v_normal;
in vec3 v_world;
in vec2 v_uv;
out vec4 frag_color;

void main() {
    vec2 q = v_uv - 0.5;
    float r = length(q);
    vec3 colour = iris_color.rgb * (0.75 + 0.35 * smoothstep(0.05, 0.4, r));
    colour *= mix(1.0, 0.35, smoothstep(0.36, 0.43, r));  // the dark rim round the iris
    float pupil = length(q / vec2(0.11, 0.30));
    colour = mix(colour, vec3(0.01), 1.0 - smoothstep(0.92, 1.0, pupil));
    vec3 n = normalize(v_normal);
    vec3 light = u_ambient * 0.8;
    vec3 glint = vec3(0.0);
    if (u_sun_on) {
        light += u_sun_color * max(dot(n, u_sun_to_light), 0.0) * 0.5;
        vec3 view = normalize(u_camera_position - v_world);
        glint = u_sun_color * pow(max(dot(reflect(-u_sun_to_light, n), view), 0.0), 80.0) * 1.5;
    }
    frag_color = vec4(colour * light + glint + colour * 0.25, 1.0);
}
