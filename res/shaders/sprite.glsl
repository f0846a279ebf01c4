// A picture standing in the scene, tinted. The picture is sampled as linear light with straight
// alpha (an sRGB texture decodes itself); the tint is linear too. For a target that stores sRGB
// values the colour is encoded here, since no hardware will do it on write. The result is
// premultiplied, for premultiplied blending.
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform vec2 u_snap;
uniform vec4 u_tint;  // rgb multiplies the picture, a is the opacity
uniform float u_encode_srgb;  // 1 for a target that stores sRGB values, 0 for linear light
uniform sampler2D u_picture;

#pragma stage vertex
in vec2 a_position;
in vec2 a_uv;
out vec2 v_uv;

void main() {
    v_uv = a_uv;
    vec4 p = u_view_projection * u_model * vec4(a_position, 0.0, 1.0);
    p.xy += u_snap * p.w;
    gl_Position = p;
}

#pragma stage fragment
in vec2 v_uv;
out vec4 frag_color;

vec3 encode_srgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    vec3 low = c * 12.92;
    vec3 high = 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055;
    return mix(low, high, step(vec3(0.0031308), c));
}

void main() {
    vec4 picture = texture(u_picture, v_uv);
    vec3 rgb = picture.rgb * u_tint.rgb;
    if (u_encode_srgb > 0.5) rgb = encode_srgb(rgb);
    float alpha = picture.a * u_tint.a;
    frag_color = vec4(rgb * alpha, alpha);
}
