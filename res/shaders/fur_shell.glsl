// Shell fur. The body surface is drawn once per shell: shell 0 with this file compiled with
// FUR_BASE_LAYER defined, the skin and the fur's dense bottom layer; shells 1 .. N-1 without it,
// slices through the hair at shell_index / (N - 1) of its length, each cut into strands by a
// hashed grid (discard, so the shells need no sorting).
//
// The coat is painted from the cat's phenotype in the model's rest space (the vertex colour
// holds each vertex's rest position), so markings stay on the body while it moves:
//   - colours: every pigment as a pair, root (at the skin) to tip;
//   - tabby patterns (mackerel stripes, classic swirls with a bullseye on each flank and a
//     butterfly over the shoulders, spots, ticking), with the forehead's M, the lines from the
//     eyes, a dark spine line and tail tip, and banded (ticked) hairs between the markings;
//   - ghost markings: the same pattern faintly through a solid coat, strongest on legs and tail;
//   - tortoiseshell patches of the orange pigment, larger and sharper with white (calico);
//   - white spotting rising from the paws and the belly with the white amount;
//   - colour points: a pale body with the pigment on mask, ears, paws and tail;
//   - long hair: longer, softer, drooping strands and a fuller tail and ruff.
// Where the body's parts are comes from the skeleton (lm_* are bone origins at rest), so the
// markings follow the model when its proportions change. pattern_seed moves every marking a
// little, so each cat's coat is its own.
//
// The shells multiply the fragment work, so whatever changes slowly over the body is worked out
// per vertex: the light (fur is soft) with the sun's shadow and the lamps' cube shadows, where
// on the body a point lies, and the fields of the tortoiseshell patches, the white and the
// points, whose edges the fragments cut. The fragment adds the markings, the hair's colour from
// root to tip, the fur's self-shadow (darker towards the skin) and a rim on the tips.
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat3 u_normal_matrix;
uniform vec3 u_camera_position;

uniform int shell_index;
uniform int shell_count;
uniform float fur_length;      // metres at the longest
uniform vec3 rest_min;         // the vertex colour's 0..1 spans rest_min .. rest_min + rest_size
uniform vec3 rest_size;

// Per cat instance: the fur's lag behind movement, its swirl on turns, the hand's press.
uniform vec3 fur_motion;
uniform float fur_spin;
uniform vec3 press_center;
uniform vec3 press_dir;
uniform float press_strength;

// Landmarks at rest (skeleton space: +x the cat's left, +y up, +z towards the head).
uniform vec3 lm_eye;        // the left eye's centre
uniform vec3 lm_head;       // the head's joint at the top of the neck
uniform vec3 lm_jaw;
uniform vec3 lm_chest;
uniform vec3 lm_pelvis;
uniform vec3 lm_tail_root;
uniform vec3 lm_tail_tip;   // the last tail bone's joint
uniform vec3 lm_shoulder;
uniform vec3 lm_hip;
uniform float lm_eye_radius;

#ifdef FUR_BASE_LAYER
const bool FUR_BASE = true;
#else
const bool FUR_BASE = false;
#endif

// The coat (besides its colours, which only the fragments read).
uniform int orange_mode;     // 0 none, 1 orange, 2 tortoiseshell
uniform bool tabby;
uniform int pattern;         // 0 mackerel, 1 classic, 2 spotted, 3 ticked
uniform float white_amount;  // 0, 0.42, 0.78
uniform bool colorpoint;
uniform float ghost;
uniform vec3 pattern_seed;

// ---- Noise ------------------------------------------------------------------------------------
// Hashes without sine (they keep their quality at large inputs on every driver).
float hash13(vec3 p) {
    p = fract(p * 0.1031);
    p += dot(p, p.zyx + 31.32);
    return fract((p.x + p.y) * p.z);
}

vec3 hash33(vec3 p) {
    p = fract(p * vec3(0.1031, 0.1030, 0.0973));
    p += dot(p, p.yxz + 33.33);
    return fract((p.xxy + p.yxx) * p.zyx);
}

float hash12(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

float vnoise(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = mix(hash13(i), hash13(i + vec3(1, 0, 0)), f.x);
    float b = mix(hash13(i + vec3(0, 1, 0)), hash13(i + vec3(1, 1, 0)), f.x);
    float c = mix(hash13(i + vec3(0, 0, 1)), hash13(i + vec3(1, 0, 1)), f.x);
    float d = mix(hash13(i + vec3(0, 1, 1)), hash13(i + vec3(1, 1, 1)), f.x);
    return mix(mix(a, b, f.y), mix(c, d, f.y), f.z);
}

float fbm(vec3 p) {
    return vnoise(p) * 0.65 + vnoise(p * 2.13 + 7.7) * 0.35;
}

// A band of width w (full) around 0 in a periodic coordinate s (period 1), soft at the edges.
float band(float s, float w, float soft) {
    float d = abs(fract(s + 0.5) - 0.5);
    return 1.0 - smoothstep(w * 0.5 - soft, w * 0.5 + soft, d);
}

// ---- Where on the body ------------------------------------------------------------------------
struct Body {
    float head;   // on the head, 0..1
    float tail;
    float tail_u; // 0 at the root .. 1 at the tip
    float legs;
    float belly;  // the underside of the trunk
    float front;  // the chest's front, below the head
    float back;   // the top of the trunk
    float torso;  // the trunk, 0..1
    float around; // angle round the trunk's long axis: 0 on the spine, +-pi/2 on the flanks
};

float axis_y() { return mix(0.11, lm_chest.y, 0.55); }

Body body_at(vec3 p) {
    Body b;
    vec3 hc = vec3(0.0, lm_eye.y - 0.004, lm_eye.z - 0.03);
    float head_r = 0.052;
    b.head = 1.0 - smoothstep(head_r - 0.006, head_r + 0.01, length((p - hc) * vec3(1.0, 1.0, 0.85)));
    b.head *= smoothstep(lm_head.z - 0.03, lm_head.z, p.z);
    float tail_len = max(lm_tail_root.z - lm_tail_tip.z + 0.06, 0.05);
    b.tail_u = clamp((lm_tail_root.z - p.z) / tail_len, 0.0, 1.0);
    b.tail = smoothstep(lm_tail_root.z + 0.005, lm_tail_root.z - 0.02, p.z) * smoothstep(0.09, 0.13, p.y);
    b.legs = (1.0 - smoothstep(0.085, 0.125, p.y)) * (1.0 - b.tail);
    b.around = atan(p.x, p.y - axis_y());
    b.torso = clamp(1.0 - b.head - b.tail - b.legs, 0.0, 1.0);
    b.front = smoothstep(lm_shoulder.z - 0.005, lm_shoulder.z + 0.03, p.z) * (1.0 - b.head) * (1.0 - b.legs);
    b.belly = smoothstep(1.9, 2.6, abs(b.around)) * b.torso * (1.0 - b.front);
    b.back = smoothstep(0.55, 0.92, cos(b.around)) * b.torso * (1.0 - b.front);
    return b;
}

// ---- Slow fields, worked out per vertex -------------------------------------------------------
// How much the orange pigment shows, before its patches' edges are cut (tortoiseshell).
float orange_field(vec3 p) {
    float scale = white_amount > 0.01 ? 11.0 : 17.0;  // calico patches are larger
    vec3 q = p * scale + pattern_seed * 1.3;
    q += vec3(vnoise(q * 0.7 + 3.0), vnoise(q * 0.7 + 11.0), vnoise(q * 0.7 + 19.0)) * 1.2;
    return fbm(q);
}

float above_eyes(vec3 p) { return p.y - lm_eye.y; }

// Through (0, 0), (0.42, a1) and (0.78, a2), flat beyond: how far white reaches by its amount.
float by_white(float a1, float a2) {
    float w = white_amount;
    if (w <= 0.42) return mix(0.0, a1, w / 0.42);
    return mix(a1, a2, clamp((w - 0.42) / 0.36, 0.0, 1.0));
}

// White on trunk and legs, above 0 where it is white: it rises from the paws up the legs and
// from the belly up the flanks and the chest. The tail keeps its colour.
float white_field(vec3 p, Body b) {
    if (white_amount <= 0.01) return -1.0;
    float n = (fbm(p * 16.0 + pattern_seed.zxy) - 0.5) * 0.5;
    // Trunk: how high above the belly, 0 at its bottom and 1 on the spine.
    float up = clamp((p.y - 0.105) / max(lm_chest.y + 0.075 - 0.105, 0.05), 0.0, 1.2);
    // The chest's white rises highest in its middle: a locket, or a bib with more white.
    float locket = b.front * (by_white(0.22, 0.2) + by_white(0.22, 0.12) * (1.0 - smoothstep(0.0, 0.035, abs(p.x))));
    float trunk = by_white(0.22, 0.66) + locket - up + n;
    // Legs: how far up from the paw.
    float leg = by_white(0.3, 1.25) - p.y / 0.11 + n;
    return mix(max(trunk, leg) / 0.03, -1.0, b.tail);
}

// 1 on the points (mask, ears, paws, tail), 0 on the pale body.
float points(vec3 p, Body b) {
    // The mask: muzzle, whisker pads and round the eyes, fading out over the cheeks.
    vec3 nose = vec3(0.0, lm_eye.y - 0.014, lm_eye.z + 0.02);
    float mask = 1.0 - smoothstep(0.026, 0.05, length((p - nose) * vec3(0.8, 1.0, 1.0)));
    float ears = smoothstep(lm_eye.y + 0.028, lm_eye.y + 0.04, p.y);
    float paws = 1.0 - smoothstep(0.03, 0.1, p.y);
    float tail = smoothstep(0.05, 0.35, b.tail_u) * b.tail;
    return clamp(max(max(mask, ears), max(paws * (1.0 - b.tail), tail)), 0.0, 1.0);
}

#pragma stage vertex
in vec3 a_position;
in vec3 a_normal;
in vec4 a_color;

const int MAX_POINT_LIGHTS = 16;
uniform vec3 u_ambient;
uniform bool u_sun_on;
uniform vec3 u_sun_to_light;
uniform vec3 u_sun_color;
uniform bool u_sun_shadow;
uniform sampler2DShadow u_sun_shadow_map;
uniform mat4 u_sun_matrix;
uniform float u_sun_normal_offset;
uniform float u_sun_depth_bias;
uniform float u_sun_texel;
uniform vec4 u_point_position[MAX_POINT_LIGHTS];
uniform vec4 u_point_color[MAX_POINT_LIGHTS];
uniform vec4 u_point_shadow[MAX_POINT_LIGHTS];
uniform int u_lights[MAX_POINT_LIGHTS];
uniform int u_light_count;
uniform samplerCubeShadow u_point_shadow0;
uniform samplerCubeShadow u_point_shadow1;
uniform samplerCubeShadow u_point_shadow2;
uniform samplerCubeShadow u_point_shadow3;
uniform float u_cube_texel;

out vec3 v_rest;
out float v_h;
out vec3 v_light;   // diffuse light reaching the hair, ambient included
out vec3 v_sheen;   // a soft highlight along the coat
out vec3 v_rim;     // light caught by the tips on the silhouette
// Where on the body, and the coat's slow fields (see the fragment stage).
out vec4 v_body;    // head, tail, tail_u, legs
out vec4 v_body2;   // belly, front, back, torso
out vec2 v_round;   // sine and cosine of the angle round the trunk (smooth across the belly)
out vec4 v_fields;  // wobble of the markings, orange, white, points

float sun_shadow(vec3 world, vec3 n) {
    vec4 p = u_sun_matrix * vec4(world + n * u_sun_normal_offset * 2.0, 1.0);
    vec3 s = p.xyz / p.w;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    float ref = s.z - u_sun_depth_bias * 2.0;
    float t = u_sun_texel * 1.5;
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

float point_shadow(int slot, vec3 from_light, vec4 params) {
    vec3 a = abs(from_light);
    float along = max(max(a.x, a.y), a.z) - params.y;
    float n = params.z;
    float f = params.w;
    float ref = (f + n) / (f - n) - 2.0 * f * n / ((f - n) * max(along, n));
    return cube_lookup(slot, vec4(normalize(from_light), ref * 0.5 + 0.5));
}

// How long the hair grows here, as a share of fur_length: short on the face, ears and paws,
// long on the tail and, for long hair, a ruff round the neck.
float hair_length(vec3 p) {
    bool long_hair = fur_length > 0.02;
    float face = smoothstep(lm_eye.z - 0.035, lm_eye.z + 0.005, p.z) * smoothstep(lm_head.y - 0.02, lm_head.y + 0.01, p.y);
    float ears = smoothstep(lm_eye.y + 0.03, lm_eye.y + 0.045, p.y);
    float paws = 1.0 - smoothstep(0.015, 0.07, p.y);
    float tail = smoothstep(lm_tail_root.z + 0.01, lm_tail_root.z - 0.03, p.z) * smoothstep(0.1, 0.15, p.y);
    float ruff = long_hair ? smoothstep(0.05, 0.0, abs(p.z - lm_head.z + 0.02)) * smoothstep(0.12, 0.2, p.y) : 0.0;
    float belly = 1.0 - smoothstep(0.11, 0.15, p.y);
    // None over the eyes: the lids' rims stay clear.
    vec3 e = vec3(abs(p.x), p.y, p.z) - lm_eye;
    float eyes = smoothstep(lm_eye_radius + 0.001, lm_eye_radius + 0.011, length(e));
    float l = 1.0;
    l = mix(l, long_hair ? 1.15 : 0.9, belly);
    l = mix(l, long_hair ? 1.7 : 1.05, tail);
    l = mix(l, 0.45, paws * (1.0 - tail));
    l = mix(l, 0.4, face);
    l = mix(l, 0.22, ears);
    return (l + ruff * 0.5) * eyes;
}

// The way the hair lies at rest: back towards the tail, down the legs, along the tail.
vec3 comb_direction(vec3 p) {
    float legs = 1.0 - smoothstep(0.08, 0.13, p.y);
    vec3 body = vec3(0.0, -0.35, -1.0);
    vec3 leg = vec3(0.0, -1.0, -0.15);
    return normalize(mix(body, leg, legs));
}

void main() {
    v_rest = rest_min + a_color.rgb * rest_size;
    float h = shell_count > 1 ? float(shell_index) / float(shell_count - 1) : 0.0;
    v_h = h;
    Body b = body_at(v_rest);
    v_body = vec4(b.head, b.tail, b.tail_u, b.legs);
    v_body2 = vec4(b.belly, b.front, b.back, b.torso);
    v_round = vec2(sin(b.around), cos(b.around));
    v_fields = vec4(vnoise(v_rest * 55.0 + pattern_seed) * 2.0 - 1.0,
                    orange_mode == 2 ? orange_field(v_rest) : 0.0,
                    white_field(v_rest, b),
                    colorpoint ? points(v_rest, b) : 0.0);

    vec3 base = (u_model * vec4(a_position, 1.0)).xyz;
    vec3 n = normalize(u_normal_matrix * a_normal);
    float len = fur_length * hair_length(v_rest);

    // The hair rises from the skin and bends over along its comb; gravity, movement, turns and
    // the hand bend the tips more than the roots (by the square of the height).
    vec3 comb = normalize(mat3(u_model) * comb_direction(v_rest));
    vec3 along = comb - n * dot(comb, n);
    float al = length(along);
    along = al > 1e-4 ? along / al : vec3(0.0);
    bool long_hair = fur_length > 0.02;
    float lie = long_hair ? 0.75 : 0.6;
    vec3 bend = along * lie + vec3(0.0, long_hair ? -0.55 : -0.25, 0.0);
    bend += clamp(fur_motion, vec3(-1.2), vec3(1.2)) * 0.45;
    bend += cross(vec3(0.0, 1.0, 0.0), n) * fur_spin * 0.5;

    float press = press_strength * (1.0 - smoothstep(0.0, 0.065, distance(base, press_center)));
    vec3 flat_dir = press_dir - n * dot(press_dir, n);
    float fl = length(flat_dir);
    flat_dir = fl > 1e-4 ? flat_dir / fl : along;
    float rise = 1.0 - 0.85 * press;
    vec3 bend_n = bend - n * dot(bend, n);  // bends move the tips sideways, not out
    vec3 offset = n * (len * h * rise) + (bend_n * (1.0 - press) + flat_dir * (1.6 * press)) * (len * h * h);
    vec3 world = base + offset;
    gl_Position = u_view_projection * vec4(world, 1.0);

    // Light, for the hair here: the normal leans a little along the hair.
    vec3 ln = normalize(n + along * 0.25 * h);
    vec3 v = normalize(u_camera_position - world);
    float wrap = 0.45;
    vec3 diffuse = vec3(0.0);
    vec3 sheen = vec3(0.0);
    vec3 received = vec3(0.0);
    if (u_sun_on) {
        float ndl = dot(ln, u_sun_to_light);
        float lit = max((ndl + wrap) / (1.0 + wrap), 0.0);
        if (lit > 0.0) {
            float shadow = u_sun_shadow ? sun_shadow(base, n) : 1.0;
            vec3 light = u_sun_color * shadow;
            diffuse += light * lit;
            vec3 hv = normalize(v + u_sun_to_light);
            sheen += light * (0.25 + pow(max(dot(ln, hv), 0.0), 8.0)) * max(ndl, 0.0);
            received += light;
        }
    }
    for (int k = 0; k < u_light_count; ++k) {
        int i = u_lights[k];
        vec3 to_light = u_point_position[i].xyz - base;
        float range = u_point_position[i].w;
        float dist = length(to_light);
        if (dist >= range) continue;
        vec3 l = to_light / max(dist, 1e-4);
        float ndl = dot(ln, l);
        float lit = max((ndl + wrap) / (1.0 + wrap), 0.0);
        float falloff = pow(1.0 - dist / range, u_point_color[i].w);
        if (lit <= 0.0 || falloff <= 0.0) continue;
        float shadow = 1.0;
        int slot = int(u_point_shadow[i].x);
        if (slot >= 0) shadow = point_shadow(slot, -to_light + n * (dist * u_cube_texel * 3.0), u_point_shadow[i]);
        vec3 light = u_point_color[i].rgb * falloff * shadow;
        diffuse += light * lit;
        vec3 hv = normalize(v + l);
        sheen += light * (0.25 + pow(max(dot(ln, hv), 0.0), 8.0)) * max(ndl, 0.0);
        received += light;
    }
    vec3 ambient = u_ambient * (0.8 + 0.2 * n.y);
    v_light = diffuse + ambient;
    // The room's own light mirrored softly by the hair, most at grazing angles and from above.
    float ndv = max(dot(ln, v), 0.0);
    v_sheen = sheen + u_ambient * (0.55 + 0.45 * n.y) * (0.35 + 0.65 * pow(1.0 - ndv, 2.0));
    float facing = 1.0 - max(dot(n, v), 0.0);
    v_rim = pow(facing, 2.5) * (received * 0.6 + ambient);
}

#pragma stage fragment
uniform vec3 eu_root;
uniform vec3 eu_tip;
uniform vec3 eu_ground_root;
uniform vec3 eu_ground_tip;
uniform vec3 ph_root;
uniform vec3 ph_tip;
uniform vec3 ph_ground_root;
uniform vec3 ph_ground_tip;
uniform vec3 white_root;
uniform vec3 white_tip;
uniform vec3 point_body_root;
uniform vec3 point_body_tip;

in vec3 v_rest;
in float v_h;
in vec3 v_light;
in vec3 v_sheen;
in vec3 v_rim;
in vec4 v_body;
in vec4 v_body2;
in vec2 v_round;
in vec4 v_fields;
out vec4 frag_color;

Body body_here() {
    Body b;
    b.head = v_body.x;
    b.tail = v_body.y;
    b.tail_u = v_body.z;
    b.legs = v_body.w;
    b.belly = v_body2.x;
    b.front = v_body2.y;
    b.back = v_body2.z;
    b.torso = v_body2.w;
    b.around = atan(v_round.x, v_round.y);
    return b;
}

// ---- Tabby markings: 1 where a marking is dark ------------------------------------------------
float head_marks(vec3 p, Body b, float wob) {
    float ax = abs(p.x);
    float above = p.y - lm_eye.y;
    float behind = lm_eye.z - p.z;
    // The M on the forehead: short lines rising from between the eyes, the outer ones leaning
    // out as they rise.
    float fore = smoothstep(0.006, 0.011, above) * (1.0 - smoothstep(0.03, 0.04, above)) * (1.0 - smoothstep(0.03, 0.045, behind));
    float lines = (1.0 - smoothstep(0.0011, 0.0022, abs(ax - 0.0062 - above * 0.12))) * (1.0 - smoothstep(0.026, 0.034, above));
    lines = max(lines, (1.0 - smoothstep(0.001, 0.002, ax)) * smoothstep(0.012, 0.016, above));
    float m = fore * lines;
    // Over the crown and down the neck: stripes along the head.
    float crown = smoothstep(0.03, 0.04, behind) * smoothstep(0.012, 0.03, above);
    m = max(m, crown * band(p.x / 0.0105 + wob * 0.25, 0.36, 0.06) * (1.0 - smoothstep(0.024, 0.032, ax)));
    // From the outer corner of each eye back across the cheek, and a second line below it.
    float cheek = smoothstep(lm_eye.x + 0.004, lm_eye.x + 0.011, ax) * smoothstep(-0.002, 0.006, behind) * (1.0 - smoothstep(0.028, 0.04, behind));
    float l1 = abs(above + 0.002 + behind * 0.22 + wob * 0.0015);
    float l2 = abs(above + 0.015 + behind * 0.4 + wob * 0.0015);
    m = max(m, cheek * (1.0 - smoothstep(0.0014, 0.0028, min(l1, l2))));
    return m * b.head;
}

float legs_and_tail(vec3 p, Body b, float wob, float strength) {
    // Bars round the legs (outside most), rings round the tail, a dark tail tip.
    float bars = band(p.y / 0.026 + wob * 0.3, 0.4, 0.07) * smoothstep(0.012, 0.03, p.y);
    float rings = band(b.tail_u * 7.0 + wob * 0.15, 0.42, 0.05);
    float tip = smoothstep(0.84, 0.92, b.tail_u);
    return max(b.legs * bars * strength, b.tail * max(rings * strength, tip));
}

float mackerel(vec3 p, Body b, float wob) {
    // Narrow stripes from the spine down the flanks, sweeping back a little as they go down.
    float drop = 1.0 - cos(b.around);
    float s = (p.z + drop * 0.012 + wob * 0.006) / 0.03 + pattern_seed.x;
    return band(s, 0.34, 0.05) * (1.0 - smoothstep(1.8, 2.5, abs(b.around)));
}

float classic(vec3 p, Body b, float wob) {
    // A bullseye on each flank: a dark blotch, a ring round it, and swirls beyond.
    float zc = mix(lm_chest.z, lm_pelvis.z, 0.58) + pattern_seed.y * 0.002;
    float yc = mix(0.11, lm_chest.y, 0.62);
    vec2 q = vec2((p.z - zc) * 0.8, (p.y - yc) * 1.25);
    float r = length(q) + wob * 0.005;
    float flank = smoothstep(0.5, 1.1, abs(sin(b.around)));
    float blotch = 1.0 - smoothstep(0.013, 0.018, r);
    float ring = band(r / 0.038 + 0.5, 0.42, 0.05) * smoothstep(0.02, 0.026, r);
    float swirl = flank * max(blotch, ring);
    // Over the back: three lines along the spine, and the butterfly over the shoulders.
    float spine = band(p.x / 0.012, 0.4, 0.06) * (1.0 - smoothstep(0.017, 0.022, abs(p.x)));
    float dz = p.z - lm_shoulder.z + 0.02;
    float shoulders = 1.0 - smoothstep(0.02, 0.035, abs(dz));
    float wings = band(length(vec2(abs(p.x) - 0.018, dz * 1.3)) / 0.028, 0.45, 0.07);
    float back = max(spine * (1.0 - shoulders), wings * shoulders);
    // Between the flanks' rings and the back, broad bands along the body.
    float mid = (1.0 - flank) * band((p.y - yc) / 0.042 + wob * 0.25 + pattern_seed.z, 0.45, 0.07);
    // Necklaces across the chest.
    float neck = band((p.y - lm_shoulder.y) / 0.028 + wob * 0.2, 0.4, 0.06);
    float m = max(max(swirl, b.back * back), mid * (1.0 - b.back));
    m *= 1.0 - smoothstep(1.9, 2.5, abs(b.around));
    return mix(m, neck, b.front);
}

float spotted(vec3 p, Body b, float wob) {
    // The mackerel's stripes broken into spots: cells along each stripe round the body, each
    // spot of its own size and shape, some with a paler heart (the rosettes of the Bengal side).
    float drop = 1.0 - cos(b.around);
    float s = (p.z + drop * 0.012) / 0.034 + pattern_seed.x;
    float row = floor(s + 0.5);
    float fs = s - row;
    float arc = b.around * 0.075 / 0.026 + hash12(vec2(row, 3.1)) * 3.0 + pattern_seed.z;
    float cell = floor(arc);
    float fa = fract(arc) - 0.5;
    vec2 jit = vec2(hash12(vec2(row, cell)), hash12(vec2(cell, row + 9.0))) - 0.5;
    float size = 0.7 + 0.55 * hash12(vec2(row + 4.0, cell - 2.0));
    float stretch = 0.8 + 0.5 * hash12(vec2(cell + 7.0, row));
    vec2 d = vec2((fs - jit.x * 0.22) / (0.26 * stretch), (fa - jit.y * 0.26) / (0.34 / stretch)) / size;
    float r = length(d) + wob * 0.22;
    float spot = 1.0 - smoothstep(0.62, 1.0, r);
    float heart = step(0.6, hash12(vec2(row * 3.1, cell + 1.3))) * (1.0 - smoothstep(0.2, 0.5, r));
    spot *= 1.0 - 0.6 * heart;
    spot *= step(0.1, hash12(vec2(cell * 1.7, row * 2.3)));  // a few cells stay empty
    spot *= 1.0 - smoothstep(2.3, 2.9, abs(b.around));
    // Broken necklaces on the chest.
    float neck = band((p.y - lm_shoulder.y) / 0.028 + wob * 0.2, 0.38, 0.06) * step(0.35, hash12(floor(vec2(p.x / 0.014, p.y / 0.028))));
    return mix(spot, neck, b.front);
}

// The markings of the visible pattern, all over the body.
float tabby_marks(vec3 p, Body b, float wob) {
    float trunk = 0.0;
    float limbs = 1.0;
    if (pattern == 0) {
        trunk = mackerel(p, b, wob);
    } else if (pattern == 1) {
        trunk = classic(p, b, wob);
    } else if (pattern == 2) {
        trunk = spotted(p, b, wob);
    } else {
        limbs = 0.55;  // ticked: faint bars on legs and tail only
    }
    // Every tabby has a dark line along the spine.
    float spine = (1.0 - smoothstep(0.004, 0.008, abs(p.x))) * b.back;
    float m = max(trunk * b.torso, spine);
    m = max(m, legs_and_tail(p, b, wob, limbs));
    m = max(m, head_marks(p, b, wob) * (pattern == 3 ? 0.75 : 1.0));
    return clamp(m, 0.0, 1.0);
}

// ---- Tortoiseshell and white, cut sharp ----------------------------------------------------------
// White on the face, above 0 where white: the chin first, then the muzzle and a blaze between
// the eyes; too fine for the vertices.
float face_white(vec3 p) {
    float below = lm_eye.y - p.y;
    float chin = smoothstep(lm_jaw.y + 0.002, lm_jaw.y - 0.012, p.y) * (1.0 - smoothstep(0.012, 0.02, abs(p.x))) * by_white(1.0, 1.0);
    float muzzle = smoothstep(lm_eye.z - 0.012, lm_eye.z + 0.002, p.z) * smoothstep(0.0, 0.012, below) * (1.0 - smoothstep(0.012, 0.024, abs(p.x)));
    float blaze = smoothstep(lm_eye.z - 0.02, lm_eye.z - 0.004, p.z) * (1.0 - smoothstep(0.0, 0.004, abs(p.x) - max(0.012 - above_eyes(p) * 0.35, 0.0)));
    return (max(chin, by_white(0.0, 1.0) * max(muzzle, blaze)) - 0.5) / 0.1;
}

// 1 where the coat is white, from the trunk's field and the face's.
float white_spots(vec3 p, Body b, float field) {
    if (white_amount <= 0.01) return 0.0;
    float t = field + (vnoise(p * 90.0) - 0.5) * 2.0 * (1.0 - b.tail);
    if (b.head > 0.001) t = mix(t, face_white(p) + (vnoise(p * 40.0) - 0.5) * 1.5, b.head);
    return smoothstep(-0.5, 0.5, t);
}

// 1 where the orange pigment shows, from its field.
float orange_patches(float field) {
    float edge = white_amount > 0.01 ? 0.012 : 0.035;  // white breaks calico patches sharper
    return smoothstep(0.5 - edge, 0.5 + edge, field);
}

// ---- The coat ---------------------------------------------------------------------------------
// The colour along a hair: the root shows little, so the visible hair leans to the tip.
vec3 pair(vec3 root, vec3 tip, float h) { return mix(root, tip, 0.35 + 0.65 * smoothstep(0.0, 1.0, h)); }

vec3 coat(vec3 p, float h) {
    Body b = body_here();
    float mark = tabby_marks(p, b, v_fields.x);
    vec3 eu = pair(eu_root, eu_tip, h);
    vec3 ph = pair(ph_root, ph_tip, h);
    vec3 eu_ground = pair(eu_ground_root, eu_ground_tip, h);
    vec3 ph_ground = pair(ph_ground_root, ph_ground_tip, h);

    float orange = orange_mode == 1 ? 1.0 : (orange_mode == 2 ? orange_patches(v_fields.y) : 0.0);
    // Black pigment: a tabby shows its markings on the ground colour; a solid coat shows them
    // faintly, a shade apart, strongest on legs and tail.
    float ghost_here = clamp(ghost * (0.35 + 0.65 * max(b.legs, b.tail) + 0.3 * b.head), 0.0, 1.0);
    vec3 ground_e = tabby ? eu_ground : mix(eu, eu_ground, 0.2 * ghost_here);
    vec3 black = mix(ground_e, eu, tabby ? mark : 1.0 - (1.0 - mark) * ghost_here);
    // Orange pigment always shows its pattern.
    vec3 red = mix(ph_ground, ph, mark);
    vec3 c = mix(black, red, orange);

    // Banded hairs between the markings: a darker band below the tip.
    if (tabby || orange > 0.5) {
        float ticks = smoothstep(0.55, 0.65, h) * (1.0 - smoothstep(0.76, 0.84, h)) * (1.0 - mark);
        vec3 dark = mix(mix(eu_ground_root, eu_tip, 0.5), ph_root, orange);
        c = mix(c, dark, ticks * (pattern == 3 ? 0.55 : 0.18) * (1.0 - b.belly));
    }
    if (colorpoint) {
        float pt = v_fields.w;
        vec3 body = pair(point_body_root, point_body_tip, h);
        c = mix(body, c, pt);
    }
    return mix(c, pair(white_root, white_tip, h), white_spots(p, b, v_fields.z));
}

// ---- Strands ----------------------------------------------------------------------------------
// Whether a hair of the grid at `density` cells a metre reaches height h here. Hairs vary in
// length and thin towards their tips.
bool hair(vec3 p, float h, float density, float reach, float thickness) {
    vec3 q = p * density + pattern_seed * 0.37;
    vec3 cell = floor(q);
    vec3 r = hash33(cell);
    vec3 f = fract(q) - 0.25 - r * 0.5;
    float len = reach * (0.6 + 0.4 * r.z);
    if (h > len) return false;
    float radius = thickness * (1.0 - (fur_length > 0.02 ? 0.7 : 0.85) * h / len);
    return dot(f, f) < radius * radius;
}

void main() {
    float h = v_h;
    if (!FUR_BASE) {
        bool long_hair = fur_length > 0.02;
        float density = long_hair ? 560.0 : 900.0;
        // Guard hairs and a denser, shorter undercoat.
        bool guard = hair(v_rest, h, density, 1.0, long_hair ? 0.68 : 0.6);
        bool under = hair(v_rest + 0.37, h, density * 1.7, long_hair ? 0.55 : 0.7, 0.65);
        if (!guard && !under) discard;
    }
    vec3 albedo = coat(v_rest, h);
    // Self-shadow: light reaches the roots only through the hair above them.
    float occlusion = FUR_BASE ? 0.66 : mix(0.74, 1.0, pow(h, 0.8));
    float luma = dot(albedo, vec3(0.2126, 0.7152, 0.0722));
    // Light fur scatters light deep into the coat: pale hair stays bright down to the roots.
    occlusion = mix(occlusion, 1.0, luma * 0.45);
    vec3 color = albedo * v_light * occlusion;
    // Hair shines a little of its own (a dark coat shows its form by it), tinted by the hair.
    float gloss = mix(0.12, 0.04, clamp(luma * 3.0, 0.0, 1.0)) * (0.35 + 0.65 * h);
    color += v_sheen * gloss * mix(vec3(1.0), albedo / max(luma, 0.02), 0.2);
    color += v_rim * h * h * (albedo * 0.9 + 0.05);
    frag_color = vec4(color, 1.0);
}
