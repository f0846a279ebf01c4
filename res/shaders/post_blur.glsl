// Smooths the ambient occlusion: a 4x4 box around each pixel that leaves out neighbours at a
// clearly different depth, so the darkening stays on its own side of an edge.
uniform sampler2D u_source;
uniform sampler2D u_depth;
uniform vec2 u_texel;  // one texel of the source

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
    float centre = texture(u_depth, v_uv).r;
    float sum = 0.0;
    float weight = 0.0;
    for (int y = -2; y < 2; ++y) {
        for (int x = -2; x < 2; ++x) {
            vec2 uv = v_uv + (vec2(float(x), float(y)) + 0.5) * u_texel;
            float d = texture(u_depth, uv).r;
            float w = abs(d - centre) < 0.002 ? 1.0 : 0.05;
            sum += texture(u_source, uv).r * w;
            weight += w;
        }
    }
    frag_color = vec4(vec3(sum / weight), 1.0);
}
