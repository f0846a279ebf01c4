// A pass that writes depth and no colour, for a see-through surface drawn in two passes: this
// one first (blended, alpha 0, depth written), then its lit material, which so shows only its
// nearest layer instead of its own back and inside. Where the vertex colour's alpha has faded
// below a fifth (a wrist fading out) no depth is written, so what lies behind still shows.
uniform mat4 u_model;
uniform mat4 u_view_projection;

#pragma stage vertex
in vec3 a_position;
in vec4 a_color;
out float v_alpha;

void main() {
    v_alpha = a_color.a;
    gl_Position = u_view_projection * u_model * vec4(a_position, 1.0);
}

#pragma stage fragment
in float v_alpha;
out vec4 frag_color;

void main() {
    if (v_alpha < 0.2) discard;
    frag_color = vec4(0.0);
}
