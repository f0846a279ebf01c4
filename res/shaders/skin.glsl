// Poses a skinned surface: each vertex blended over up to four joints (linear blend skinning),
// written back into the surface's posed buffer instead of being drawn (GpuSkinCache). Every
// pass that draws the surface afterwards (lit, fur shells, shadows) reads that buffer as a
// rigid mesh, so no other shader knows about bones.
//
// Normals are carried by the cofactor of the blended matrix, which keeps them square to the
// surface under a bone's non-uniform scale (an eye closing by its height), as skin.cpp does for
// the CPU path.
const int MAX_JOINTS = 60;  // 240 of the 256 vertex uniform vectors GL ES 3.0 promises
uniform mat4 u_joints[MAX_JOINTS];
uniform int u_joint_count;

#pragma stage vertex
#pragma capture v_position v_normal
in vec3 a_position;
in vec3 a_normal;
in uvec4 a_joints;
in vec4 a_weights;

out vec3 v_position;
out vec3 v_normal;

mat4 joint(uint j) {
    // The CPU checks every index against the skin first; clamped all the same, since reading
    // past a uniform array is undefined.
    return u_joints[min(int(j), u_joint_count - 1)];
}

void main() {
    mat4 m = joint(a_joints.x) * a_weights.x + joint(a_joints.y) * a_weights.y +
             joint(a_joints.z) * a_weights.z + joint(a_joints.w) * a_weights.w;
    v_position = (m * vec4(a_position, 1.0)).xyz;
    mat3 b = mat3(m);
    vec3 n = cross(b[1], b[2]) * a_normal.x + cross(b[2], b[0]) * a_normal.y + cross(b[0], b[1]) * a_normal.z;
    float len2 = dot(n, n);
    // A bone scaled flat has no normal left; the rest normal reads better than NaN.
    v_normal = len2 > 1e-20 ? n * inversesqrt(len2) : a_normal;
    gl_Position = vec4(0.0, 0.0, 0.0, 1.0);
}

#pragma stage fragment
out vec4 frag_color;

void main() {
    frag_color = vec4(0.0);
}
