// Everything the interface draws, in one program so that a screen of controls takes few draws:
// rounded boxes with a border and a soft shadow, pictures with rounded corners, and glyphs from
// the two weights' atlas pages (fill or outline coverage). Positions arrive in target pixels,
// y down from the top-left corner. Colours arrive as sRGB bytes with straight alpha (opacity
// already in them); pictures are premultiplied sRGB. The result is premultiplied, for
// premultiplied blending, and decoded to linear light first when the target stores linear light.
uniform vec2 u_viewport;     // target pixels
uniform float u_linear;      // 1 when the target stores linear light, 0 when it stores sRGB
uniform sampler2D u_regular; // glyph pages: fill coverage in red, outline coverage in green
uniform sampler2D u_bold;
uniform sampler2D u_image;

#pragma stage vertex
in vec4 a_position;  // xy: target pixels; zw: the same point from the box's centre
in vec4 a_normal;    // box half width, half height, corner radius, border width
in vec4 a_uv;        // xy: texture coordinates, or a box's shadow offset; z: shadow size; w: mode
in vec4 a_color;     // fill, tint or glyph colour
in vec4 a_weights;   // border or outline colour
in vec4 a_joints;    // shadow colour
out vec2 v_local;
flat out vec4 v_shape;
out vec2 v_uv;
flat out vec2 v_shadow;  // size, mode
flat out vec4 v_color;
flat out vec4 v_border;
flat out vec4 v_shadow_color;

void main() {
    v_local = a_position.zw;
    v_shape = a_normal;
    v_uv = a_uv.xy;
    v_shadow = a_uv.zw;
    v_color = a_color;
    v_border = a_weights;
    v_shadow_color = a_joints;
    vec2 ndc = a_position.xy / u_viewport * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}

#pragma stage fragment
in vec2 v_local;
flat in vec4 v_shape;
in vec2 v_uv;
flat in vec2 v_shadow;
flat in vec4 v_color;
flat in vec4 v_border;
flat in vec4 v_shadow_color;
out vec4 frag_color;

const float MODE_BOX = 0.0;
const float MODE_IMAGE = 1.0;
const float MODE_GLYPH_REGULAR = 2.0;
const float MODE_GLYPH_BOLD = 3.0;
const float MODE_OUTLINE_REGULAR = 4.0;

vec3 decode_srgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    vec3 low = c / 12.92;
    vec3 high = pow((c + 0.055) / 1.055, vec3(2.4));
    return mix(low, high, step(vec3(0.04045), c));
}

// A straight-alpha sRGB colour as premultiplied colour in the target's encoding.
vec4 premultiplied(vec4 c) {
    vec3 rgb = u_linear > 0.5 ? decode_srgb(c.rgb) : c.rgb;
    return vec4(rgb * c.a, c.a);
}

// Signed distance from p (relative to the centre) to a rounded box: negative inside.
float rounded_box(vec2 p, vec2 half_size, float radius) {
    radius = min(radius, min(half_size.x, half_size.y));
    vec2 q = abs(p) - half_size + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

vec4 box() {
    vec2 half_size = v_shape.xy;
    float radius = v_shape.z;
    float border = v_shape.w;
    float d = rounded_box(v_local, half_size, radius);
    // Coverage of a pixel-wide ramp across each edge, so edges on whole pixels stay sharp.
    float shape = clamp(0.5 - d, 0.0, 1.0);
    float inner = border > 0.0 ? clamp(0.5 - (d + border), 0.0, 1.0) : shape;
    vec4 body = premultiplied(v_color) * inner + premultiplied(v_border) * (shape - inner);
    float size = v_shadow.x;
    if (v_shadow_color.a <= 0.0) return body;
    float ds = rounded_box(v_local - v_uv, half_size, radius);
    // Half strength at the box's edge, fading out `size` pixels beyond it, like a blur of that size.
    float shadow = size > 0.0 ? 1.0 - smoothstep(-size, size, ds) : clamp(0.5 - ds, 0.0, 1.0);
    return body + premultiplied(v_shadow_color) * shadow * (1.0 - body.a);
}

vec4 image() {
    vec4 texel = textureLod(u_image, v_uv, 0.0);
    // Premultiplied sRGB in the picture; un-premultiplied to decode it, then tinted.
    vec3 rgb = texel.a > 0.0 ? texel.rgb / texel.a : vec3(0.0);
    vec4 c = premultiplied(vec4(rgb, 1.0) * v_color);
    c *= texel.a;
    if (v_shape.z > 0.0) c *= clamp(0.5 - rounded_box(v_local, v_shape.xy, v_shape.z), 0.0, 1.0);
    return c;
}

void main() {
    float mode = v_shadow.y;
    if (mode < MODE_BOX + 0.5) {
        frag_color = box();
    } else if (mode < MODE_IMAGE + 0.5) {
        frag_color = image();
    } else {
        bool bold = mode > MODE_GLYPH_BOLD - 0.5 && mode < MODE_GLYPH_BOLD + 0.5 || mode > MODE_OUTLINE_REGULAR + 0.5;
        vec2 coverage = bold ? textureLod(u_bold, v_uv, 0.0).rg : textureLod(u_regular, v_uv, 0.0).rg;
        bool outline = mode > MODE_OUTLINE_REGULAR - 0.5;
        float a = outline ? coverage.g : coverage.r;
        frag_color = premultiplied(outline ? v_border : v_color) * a;
    }
}
