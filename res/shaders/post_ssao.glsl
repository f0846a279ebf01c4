// Screen-space ambient occlusion, cheap enough for a software renderer: drawn at a reduced size
// from the scene's depth alone. Each pixel rebuilds its position in view space, takes its normal
// from the neighbouring depths, and counts how many of a few points in the hemisphere above it
// lie behind what the camera sees there. A rotation per pixel turns the pattern, and the blur
// that follows (post_blur.glsl) smooths the noise it leaves.
uniform sampler2D u_depth;
uniform mat4 u_inverse_projection;
uniform mat4 u_projection;
uniform float u_radius;     // metres
uniform float u_intensity;  // 0 .. 1

#pragma stage vertex
out vec2 v_uv;

void main() {
    // One triangle over the whole target, from the vertex number alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}

#pragma stage fragment
in vec2 v_uv;
out vec4 frag_color;

const int SAMPLES = 10;

vec3 view_position(vec2 uv) {
    float depth = texture(u_depth, uv).r;
    vec4 p = u_inverse_projection * vec4(vec3(uv, depth) * 2.0 - 1.0, 1.0);
    return p.xyz / p.w;
}

void main() {
    float depth = texture(u_depth, v_uv).r;
    if (depth >= 1.0) {
        frag_color = vec4(1.0);
        return;
    }
    vec3 p = view_position(v_uv);
    // The normal from the neighbours on the side that continues the same surface: derivatives
    // of p would mix both sides of an edge inside each 2x2 block of pixels and leave a dotted
    // seam along every silhouette, skirting board and door frame.
    vec2 sx = vec2(dFdx(v_uv).x, 0.0);
    vec2 sy = vec2(0.0, dFdy(v_uv).y);
    vec3 right = view_position(v_uv + sx) - p;
    vec3 left = p - view_position(v_uv - sx);
    vec3 up = view_position(v_uv + sy) - p;
    vec3 down = p - view_position(v_uv - sy);
    vec3 ddx = abs(right.z) < abs(left.z) ? right : left;
    vec3 ddy = abs(up.z) < abs(down.z) ? up : down;
    vec3 n = normalize(cross(ddx, ddy));
    // Sixteen turns of the sample pattern in a 4x4 tile, the size of the blur's box: every box
    // then averages all sixteen, so flat areas come out smooth instead of grainy.
    ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
    const float ORDER[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                                      3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
    float angle = (ORDER[cell.y * 4 + cell.x] + 0.5) / 16.0 * 6.2831853;
    vec3 helper = abs(n.z) < 0.9 ? vec3(0.0, 0.0, 1.0) : vec3(1.0, 0.0, 0.0);
    vec3 t = normalize(cross(helper, n));
    vec3 b = cross(n, t);
    float ca = cos(angle);
    float sa = sin(angle);
    vec3 tr = t * ca + b * sa;
    vec3 br = -t * sa + b * ca;

    float occlusion = 0.0;
    for (int i = 0; i < SAMPLES; ++i) {
        float fi = float(i);
        // A spiral through the hemisphere, denser near the point, where contact shadows live.
        float r = (fi + 0.5) / float(SAMPLES);
        float a = fi * 2.3999632;
        float lift = sqrt(1.0 - r * r * 0.85);
        vec3 dir = tr * (cos(a) * r) + br * (sin(a) * r) + n * lift;
        vec3 s = p + dir * (u_radius * mix(0.15, 1.0, r * r));
        vec4 clip = u_projection * vec4(s, 1.0);
        vec2 suv = clip.xy / clip.w * 0.5 + 0.5;
        if (suv.x < 0.0 || suv.x > 1.0 || suv.y < 0.0 || suv.y > 1.0) continue;
        float scene_z = view_position(suv).z;
        // Only what lies in front of the sample and near the point counts: a wall far behind a
        // chair does not darken the chair.
        float near = smoothstep(0.0, 1.0, u_radius / max(abs(p.z - scene_z), 1e-3));
        occlusion += (scene_z >= s.z + u_radius * 0.02 ? 1.0 : 0.0) * near;
    }
    float ao = clamp(1.0 - 1.4 * occlusion / float(SAMPLES), 0.0, 1.0);
    frag_color = vec4(vec3(mix(1.0, ao * ao, u_intensity)), 1.0);
}
