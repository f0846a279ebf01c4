// The lit material of most of the apartment (StandardMaterial): albedo colour and picture,
// vertex colours, roughness, emission, rim, alpha blend or cut, lit by one sun with a shadow map
// and up to sixteen point lights, some of them with cube shadows.
//
// Light is computed in linear RGB and written to the scene target before tone mapping; the
// material's colours arrive already decoded from sRGB. The same file draws the shadow maps with
// SHADOW_PASS defined, so a surface is placed in exactly the same spot in every pass.
//
// Cut-outs are a variant of their own (ALPHA_CUT): a shader that may discard keeps the depth
// test from running before it, and an opaque wall drawn behind a sofa must be rejected before
// a single light is computed for it.
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat3 u_normal_matrix;

uniform vec4 u_albedo;              // linear RGB, alpha
uniform sampler2D u_albedo_texture;  // white when the material has none
uniform bool u_vertex_color;
uniform float u_uv_flip;            // 1 for a render target's picture, whose rows run upwards
uniform bool u_blend;              // alpha blended: the output keeps the alpha
uniform float u_alpha_cut;          // ALPHA_CUT: kept where alpha reaches this

#pragma stage vertex
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_color;

out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normal_matrix * a_normal;
    v_uv = vec2(a_uv.x, mix(a_uv.y, 1.0 - a_uv.y, u_uv_flip));
    v_color = a_color;
    gl_Position = u_view_projection * world;
}

#pragma stage fragment
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;

// Vertex colours are painted in sRGB like every other colour of the data.
vec3 srgb_to_linear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}

vec4 base_color() {
    vec4 c = u_albedo * texture(u_albedo_texture, v_uv);
    if (u_vertex_color) c *= vec4(srgb_to_linear(v_color.rgb), v_color.a);
    return c;
}

#ifdef SHADOW_PASS

void main() {
#ifdef ALPHA_CUT
    if (base_color().a < u_alpha_cut) discard;
#endif
}

#else

const float PI = 3.14159265;
const int MAX_POINT_LIGHTS = 16;

uniform vec3 u_camera_position;
uniform float u_roughness;
uniform vec3 u_emission;  // linear, times its energy
uniform bool u_unshaded;
uniform float u_rim;
uniform float u_rim_tint;
uniform bool u_filmic;     // the picture is tone mapped afterwards
uniform float u_exposure;

uniform vec3 u_ambient;    // linear, times its energy

uniform bool u_sun_on;
uniform vec3 u_sun_to_light;  // unit, towards the sun
uniform vec3 u_sun_color;     // linear, times its energy
uniform bool u_sun_shadow;
uniform sampler2DShadow u_sun_shadow_map;
uniform mat4 u_sun_matrix;    // world to shadow-map texture coordinates and depth 0..1
uniform float u_sun_normal_offset;
uniform float u_sun_depth_bias;
uniform float u_sun_texel;    // one texel of the shadow map in texture coordinates

uniform vec4 u_point_position[MAX_POINT_LIGHTS];  // xyz, range
uniform vec4 u_point_color[MAX_POINT_LIGHTS];     // linear rgb times energy, attenuation exponent
// Cube slot (-1 none), bias in metres, and the near and far planes the cube's faces were drawn
// with, to turn a distance along a face's axis into the depth stored there.
uniform vec4 u_point_shadow[MAX_POINT_LIGHTS];
uniform int u_lights[MAX_POINT_LIGHTS];           // the lights reaching this draw
uniform int u_light_count;

uniform samplerCubeShadow u_point_shadow0;
uniform samplerCubeShadow u_point_shadow1;
uniform samplerCubeShadow u_point_shadow2;
uniform samplerCubeShadow u_point_shadow3;
uniform float u_cube_texel;   // the angle of one texel of a cube face, roughly 2 / size

out vec4 frag_color;

// The scene target keeps light squeezed into 0..1 as c / (1 + max(c)), undone by the composite:
// multisampled edges are then averaged in about the tone-mapped look, so a bright lamp or a
// sunlit edge against a dark wall comes out smooth instead of stepped. Shader materials get the
// same step after their main() (ShaderLibrary::material).
vec4 store_scene_color(vec3 c, float alpha) {
    c = max(c, vec3(0.0));
    return vec4(c / (1.0 + max(max(c.r, c.g), c.b)), alpha);
}

// Undoes the tone curve (see post_composite.glsl), so an unshaded surface and the background
// reach the screen in exactly the colour they were given.
vec3 untonemap(vec3 y) {
    y = clamp(y, 0.0, 0.985);
    vec3 a = 2.43 * y - 2.51;
    vec3 b = 0.59 * y - 0.03;
    vec3 c = 0.14 * y;
    return (-b - sqrt(b * b - 4.0 * a * c)) / (2.0 * a);
}

float sun_shadow(vec3 world, vec3 n) {
    vec4 p = u_sun_matrix * vec4(world + n * u_sun_normal_offset, 1.0);
    vec3 s = p.xyz / p.w;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    float ref = s.z - u_sun_depth_bias;
    // Five bilinear comparisons (each already four texels) give a soft edge about three texels
    // wide, enough to hide the map's stair steps.
    float t = u_sun_texel * 1.2;
    float sum = texture(u_sun_shadow_map, vec3(s.xy, ref)) * 2.0;
    sum += texture(u_sun_shadow_map, vec3(s.xy + vec2(-t, -t), ref));
    sum += texture(u_sun_shadow_map, vec3(s.xy + vec2(t, -t), ref));
    sum += texture(u_sun_shadow_map, vec3(s.xy + vec2(-t, t), ref));
    sum += texture(u_sun_shadow_map, vec3(s.xy + vec2(t, t), ref));
    return sum / 6.0;
}

float cube_lookup(int slot, vec4 coord) {
    if (slot == 0) return texture(u_point_shadow0, coord);
    if (slot == 1) return texture(u_point_shadow1, coord);
    if (slot == 2) return texture(u_point_shadow2, coord);
    return texture(u_point_shadow3, coord);
}

// `from_light` runs from the lamp to the point, already pushed out along the normal by about a
// texel at that distance, which keeps surfaces lit at a grazing angle from shadowing themselves.
// The cube holds plain perspective depth of each face (no depth written by a shader, so the
// shadow pass stays a depth-only pass); the distance along the face's axis is turned into the
// same depth here.
float point_shadow(int slot, vec3 from_light, vec4 params) {
    vec3 a = abs(from_light);
    float along = max(max(a.x, a.y), a.z) - params.y;
    float n = params.z;
    float f = params.w;
    float ref = (f + n) / (f - n) - 2.0 * f * n / ((f - n) * max(along, n));
    ref = ref * 0.5 + 0.5;
    vec3 d = normalize(from_light);
    // Two axes across the direction, for a small ring of taps.
    vec3 side = normalize(cross(d, abs(d.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    vec3 up = cross(d, side);
    float r = u_cube_texel * 1.5;
    float sum = cube_lookup(slot, vec4(d, ref)) * 2.0;
    sum += cube_lookup(slot, vec4(d + (side + up) * r, ref));
    sum += cube_lookup(slot, vec4(d + (side - up) * r, ref));
    sum += cube_lookup(slot, vec4(d + (-side + up) * r, ref));
    sum += cube_lookup(slot, vec4(d + (-side - up) * r, ref));
    return sum / 6.0;
}

// GGX distribution with Smith visibility (Schlick's approximation) and Schlick's Fresnel over
// a dielectric's 4 %.
vec3 specular(vec3 n, vec3 v, vec3 l, float n_dot_l, float roughness) {
    vec3 h = normalize(v + l);
    float n_dot_h = max(dot(n, h), 0.0);
    float n_dot_v = max(dot(n, v), 1e-3);
    float a = max(roughness * roughness, 0.02);
    float a2 = a * a;
    float denom = n_dot_h * n_dot_h * (a2 - 1.0) + 1.0;
    float d = a2 / (PI * denom * denom);
    float k = a * 0.5;
    float vis = 0.25 / ((n_dot_l * (1.0 - k) + k) * (n_dot_v * (1.0 - k) + k));
    float f = 0.04 + 0.96 * pow(1.0 - max(dot(v, h), 0.0), 5.0);
    // Rough surfaces hardly shine; scaling by (1 - roughness) keeps matte fabric soft.
    return vec3(d * vis * f * n_dot_l * PI * (1.0 - 0.7 * roughness));
}

void main() {
    vec4 base = base_color();
#ifdef ALPHA_CUT
    if (base.a < u_alpha_cut) discard;
#endif
    float alpha = u_blend ? base.a : 1.0;

    if (u_unshaded) {
        vec3 c = base.rgb;
        if (u_filmic) c = untonemap(c);
        frag_color = store_scene_color(c / max(u_exposure, 1e-4) + u_emission, alpha);
        return;
    }

    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(u_camera_position - v_world);
    float roughness = clamp(u_roughness, 0.0, 1.0);
    // Matte cloth lets light creep a little past the terminator: softer, warmer forms.
    float wrap = 0.25 * smoothstep(0.6, 1.0, roughness);

    vec3 diffuse = vec3(0.0);
    vec3 shine = vec3(0.0);
    vec3 received = vec3(0.0);  // for the rim: how much light reaches this spot at all

    if (u_sun_on) {
        vec3 l = u_sun_to_light;
        float n_dot_l = dot(n, l);
        float lit = max((n_dot_l + wrap) / (1.0 + wrap), 0.0);
        if (lit > 0.0) {
            float shadow = u_sun_shadow ? sun_shadow(v_world, n) : 1.0;
            vec3 light = u_sun_color * shadow;
            diffuse += light * lit;
            if (n_dot_l > 0.0) shine += light * specular(n, v, l, n_dot_l, roughness);
            received += light;
        }
    }

    for (int k = 0; k < u_light_count; ++k) {
        int i = u_lights[k];
        vec3 to_light = u_point_position[i].xyz - v_world;
        float range = u_point_position[i].w;
        float dist = length(to_light);
        if (dist >= range) continue;
        vec3 l = to_light / max(dist, 1e-4);
        float n_dot_l = dot(n, l);
        float lit = max((n_dot_l + wrap) / (1.0 + wrap), 0.0);
        float falloff = pow(1.0 - dist / range, u_point_color[i].w);
        if (lit <= 0.0 || falloff <= 0.0) continue;
        float shadow = 1.0;
        int slot = int(u_point_shadow[i].x);
        if (slot >= 0) {
            vec3 pushed = -to_light + n * (dist * u_cube_texel * 1.5);
            shadow = point_shadow(slot, pushed, u_point_shadow[i]);
        }
        vec3 light = u_point_color[i].rgb * falloff * shadow;
        diffuse += light * lit;
        if (n_dot_l > 0.0) shine += light * specular(n, v, l, n_dot_l, roughness);
        received += light;
    }

    // A soft sky-and-floor tilt of the ambient light gives shape where no lamp reaches.
    vec3 ambient = u_ambient * (0.85 + 0.15 * n.y);
    vec3 color = base.rgb * (ambient + diffuse) + shine;

    if (u_rim > 0.0) {
        float facing = 1.0 - max(dot(n, v), 0.0);
        float rim = pow(facing, 3.0) * u_rim;
        color += rim * mix(vec3(1.0), base.rgb, u_rim_tint) * (received + ambient);
    }
    color += u_emission;
    frag_color = store_scene_color(color, alpha);
}

#endif
