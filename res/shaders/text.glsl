// Glyphs from a two-channel atlas page: fill coverage in red, outline coverage (the glyph grown
// by the outline width, its inside included) in green. The fill is laid over the outline, both
// premultiplied, and the whole is scaled by the opacity. The text renderer draws outlined text
// twice, outlines only (fill alpha 0) and then fills only (outline alpha 0), so that no letter's
// outline covers its neighbour. The colours arrive in the target's encoding with straight alpha;
// the result is meant for premultiplied blending.
uniform mat4 u_model;
uniform mat4 u_view_projection;
// A shift in normalised device coordinates that puts the text's texel grid on the pixel grid.
uniform vec2 u_snap;
uniform vec4 u_color;
uniform vec4 u_outline_color;
uniform float u_opacity;
uniform sampler2D u_atlas;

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

void main() {
    vec2 coverage = texture(u_atlas, v_uv).rg;
    float fill = u_color.a * coverage.r;
    float line = u_outline_color.a * coverage.g;
    vec4 under = vec4(u_outline_color.rgb * line, line);
    frag_color = (vec4(u_color.rgb * fill, fill) + under * (1.0 - fill)) * u_opacity;
}
