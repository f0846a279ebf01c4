// The showcase's shader material: painted stripes around a pot. `stripe_color` and `stripes`
// belong to the material; `base_color` and `turn` are per-instance parameters, so two pots of
// one material wear different colours and turn their stripes apart.
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat3 u_normal_matrix;

#pragma stage vertex
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
out vec3 v_normal;
out vec2 v_uv;

void main() {
    v_normal = u_normal_matrix * a_normal;
    v_uv = a_uv;
    gl_Position = u_view_projection * u_model * vec4(a_position, 1.0);
}

#pragma stage fragment
uniform vec4 base_color;
uniform vec4 stripe_color;
uniform float stripes;
uniform float turn;
uniform vec3 u_ambient;
uniform bool u_sun_on;
uniform vec3 u_sun_to_light;
uniform vec3 u_sun_color;

in vec3 v_normal;
in vec2 v_uv;
out vec4 frag_color;

void main() {
    float s = fract(v_uv.x * stripes + turn);
    float band = smoothstep(0.42, 0.48, s) - smoothstep(0.72, 0.78, s);
    vec3 albedo = mix(base_color.rgb, stripe_color.rgb, band);
    vec3 n = normalize(v_normal);
    vec3 light = u_ambient * (0.85 + 0.15 * n.y);
    if (u_sun_on) light += u_sun_color * max(dot(n, u_sun_to_light), 0.0);
    frag_color = vec4(albedo * light, 1.0);
}
