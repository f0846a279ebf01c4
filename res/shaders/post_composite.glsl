// The lit scene onto the output: the stored light unsqueezed, ambient occlusion, exposure, the
// tone curve, sRGB. The scene's depth is written along, so labels and sprites drawn afterwards at
// the output's own size are hidden behind what stands in front of them.
//
// Compiled with AO_APPLY it does the occlusion step alone and squeezes the light again: that
// variant lays occlusion onto the opaque picture before see-through surfaces are drawn over it,
// so a pane or the petting hand neither casts occlusion onto what lies behind it nor takes the
// darkening of what it covers. The full composite then runs with u_ao_on false.
//
// The filmic curve is Krzysztof Narkowicz's fit of the ACES film curve:
//   y = x (2.51 x + 0.03) / (x (2.43 x + 0.59) + 0.14)
// standard.glsl inverts it for unshaded surfaces, the renderer for the background colour.
uniform sampler2D u_scene;
uniform sampler2D u_depth;
uniform sampler2D u_ao;
uniform bool u_ao_on;
uniform bool u_filmic;
uniform float u_exposure;
uniform bool u_unpremultiply;  // a transparent output: its picture is read with straight alpha
uniform bool u_write_depth;
uniform bool u_encode_srgb;   // false for an sRGB target, which GL encodes on write

#pragma stage vertex
out vec2 v_uv;

void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}

#pragma stage fragment
in vec2 v_uv;
out vec4 frag_color;

vec3 linear_to_srgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}

vec3 filmic(vec3 x) {
    return clamp(x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
    vec4 scene = texture(u_scene, v_uv);
    vec3 c = scene.rgb;
    float a = clamp(scene.a, 0.0, 1.0);
    bool straight = u_unpremultiply && a > 0.0;
    if (straight) c /= a;
    // The scene target holds light squeezed as c / (1 + max(c)) (see standard.glsl).
    c = c / max(1.0 - max(max(c.r, c.g), c.b), 1e-3);
#ifdef AO_APPLY
    c *= texture(u_ao, v_uv).r;
    c = c / (1.0 + max(max(c.r, c.g), c.b));
    if (straight) c *= a;
    frag_color = vec4(c, scene.a);
#else
    if (u_ao_on) c *= texture(u_ao, v_uv).r;
    c *= u_exposure;
    if (u_filmic) c = filmic(max(c, vec3(0.0)));
    // Half a step of noise hides the bands 8 bits leave in the dark, slow gradients of a room.
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    vec3 out_color = u_encode_srgb ? linear_to_srgb(c) : clamp(c, 0.0, 1.0);
    frag_color = vec4(out_color + (noise - 0.5) / 255.0, a);
    gl_FragDepth = u_write_depth ? texture(u_depth, v_uv).r : 1.0;
#endif
}
