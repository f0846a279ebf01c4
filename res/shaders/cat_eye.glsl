// A cat's eye: a large iris of `iris_color` with darker fibres and a dark ring at its edge, a
// slit pupil whose width the animator sets (`pupil_width`, 0 a thin slit, 1 round and wide), the
// lid's rim in `lid_color` beyond the iris, a wet cornea that catches the lights and a sky
// highlight, and the eye shine of the dark (`glow`, 0..1).
//
// The eyeball's UV is a planar map along its look: (0.5, 0.5) is the front pole, u grows towards
// the cat's left, v downwards, and 0 or 1 lie one eyeball radius from the pole.
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat3 u_normal_matrix;

#pragma stage vertex
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normal_matrix * a_normal;
    v_uv = a_uv;
    gl_Position = u_view_projection * world;
}

#pragma stage fragment
const int MAX_POINT_LIGHTS = 16;
uniform vec3 iris_color;
uniform vec3 lid_color;
uniform float pupil_width;
uniform float glow;

uniform vec3 u_camera_position;
uniform vec3 u_ambient;
uniform bool u_sun_on;
uniform vec3 u_sun_to_light;
uniform vec3 u_sun_color;
uniform vec4 u_point_position[MAX_POINT_LIGHTS];
uniform vec4 u_point_color[MAX_POINT_LIGHTS];
uniform int u_lights[MAX_POINT_LIGHTS];
uniform int u_light_count;

in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
out vec4 frag_color;

float hash11(float p) {
    p = fract(p * 0.1031);
    p *= p + 33.33;
    p *= p + p;
    return fract(p);
}

// Smooth noise round the iris, `cells` of it a turn.
float fibres(float angle, float cells) {
    float x = angle / 6.2831853 * cells;
    float i = floor(x);
    float f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(hash11(mod(i, cells)), hash11(mod(i + 1.0, cells)), f);
}

void main() {
    vec2 d = (v_uv - 0.5) * 2.0;  // 0 at the pole, 1 one radius out
    float r = length(d);
    float angle = atan(d.y, d.x);

    const float IRIS = 0.82;
    // The slit: an ellipse, narrow across and tall, opening to a round pupil.
    float w = mix(0.05, 0.52, clamp(pupil_width, 0.0, 1.0));
    float tall = mix(0.62, 0.54, clamp(pupil_width, 0.0, 1.0));
    float pupil_d = length(vec2(d.x / w, d.y / tall));
    float pupil = 1.0 - smoothstep(0.9, 1.05, pupil_d);

    // The iris: lighter round the pupil, fibres, a dark ring at its edge.
    float t = clamp(r / IRIS, 0.0, 1.0);
    vec3 iris = iris_color * mix(1.18, 0.78, smoothstep(0.2, 1.0, t));
    float fib = fibres(angle, 46.0) * 0.6 + fibres(angle + 1.3, 17.0) * 0.4;
    iris *= mix(0.82, 1.12, fib);
    iris = mix(iris, iris * vec3(0.55, 0.5, 0.35), smoothstep(0.8, 1.0, t) * 0.85);
    vec3 albedo = mix(iris, vec3(0.004), pupil);
    // Beyond the iris the lids' rim.
    float rim = smoothstep(IRIS, IRIS + 0.06, r);
    albedo = mix(albedo, lid_color * 0.6, rim);

    vec3 n = normalize(v_normal);
    vec3 v = normalize(u_camera_position - v_world);
    vec3 diffuse = u_ambient;
    vec3 shine = vec3(0.0);
    if (u_sun_on) {
        float ndl = max(dot(n, u_sun_to_light), 0.0);
        diffuse += u_sun_color * ndl;
        shine += u_sun_color * pow(max(dot(reflect(-u_sun_to_light, n), v), 0.0), 120.0) * 2.0;
    }
    for (int k = 0; k < u_light_count; ++k) {
        int i = u_lights[k];
        vec3 to_light = u_point_position[i].xyz - v_world;
        float dist = length(to_light);
        float range = u_point_position[i].w;
        if (dist >= range) continue;
        vec3 l = to_light / max(dist, 1e-4);
        float falloff = pow(1.0 - dist / range, u_point_color[i].w);
        vec3 light = u_point_color[i].rgb * falloff;
        diffuse += light * max(dot(n, l), 0.0);
        shine += light * pow(max(dot(reflect(-l, n), v), 0.0), 120.0) * 2.0;
    }
    // The wet cornea mirrors the bright room above: one soft highlight high on the eye.
    vec3 sky = normalize(vec3(0.25, 1.0, 0.35));
    float catch_light = pow(max(dot(reflect(-v, n), sky), 0.0), 60.0);
    vec3 color = albedo * diffuse;
    float fresnel = 0.04 + 0.5 * pow(1.0 - max(dot(n, v), 0.0), 5.0);
    color += (shine + (u_ambient * 1.5 + 0.25) * catch_light) * (1.0 - rim) + u_ambient * fresnel * 0.3;
    // Eye shine: the pupil and iris light up green-gold in the dark.
    color += vec3(0.35, 0.9, 0.45) * glow * (pupil + 0.3 * (1.0 - rim));
    frag_color = vec4(color, 1.0);
}
