// Ambient occlusion onto the opaque picture, before the see-through surfaces are drawn over
// it: a pane or the hand then neither casts occlusion onto what lies behind it nor takes the
// darkening of what it covers. The same step the composite does when nothing see-through is in
// the frame (post_composite.glsl): the stored light unsqueezed, darkened, squeezed again.
uniform sampler2D u_scene;  // the opaque picture, a copy apart from the target drawn into
uniform sampler2D u_ao;
uniform bool u_unpremultiply;  // a transparent output: its picture is read with straight alpha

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

void main() {
    vec4 scene = texture(u_scene, v_uv);
    vec3 c = scene.rgb;
    float a = clamp(scene.a, 0.0, 1.0);
    bool straight = u_unpremultiply && a > 0.0;
    if (straight) c /= a;
    // The scene target holds light squeezed as c / (1 + max(c)) (see standard.glsl).
    c = c / max(1.0 - max(max(c.r, c.g), c.b), 1e-3);
    c *= texture(u_ao, v_uv).r;
    c = c / (1.0 + max(max(c.r, c.g), c.b));
    if (straight) c *= a;
    frag_color = vec4(c, scene.a);
}
