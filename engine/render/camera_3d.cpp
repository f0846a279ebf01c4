/*
 * Turns the camera node's global transform and its lens fields into matrices, a frustum and
 * conversions between screen pixels and world points. The rotation used comes from pose(), which
 * strips scale, and the lens values come from the effective_ getters, which replace unusable
 * settings. Screen-to-world and world-to-screen share the same half-angle tangent and aspect,
 * which is what makes them inverses; a change to one side needs the same change on the other. No
 * result is kept here, so a changed field counts from the next call.
 */
#include "engine/render/camera_3d.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace fellnest {

namespace {

constexpr float MIN_NEAR = 1e-4f;

float aspect_of(const glm::vec2& viewport) {
    return viewport.x > 0.0f && viewport.y > 0.0f ? viewport.x / viewport.y : 1.0f;
}

}  // namespace

void Camera3D::look_at_from_position(const glm::vec3& position, const glm::vec3& target, const glm::vec3& up) {
    set_global_position(position);
    look_at(target, up);
}

// The finite check comes first because std::clamp hands a NaN straight back.
float Camera3D::effective_fov() const {
    return std::isfinite(fov) ? std::clamp(fov, 1.0f, 179.0f) : 50.0f;
}

float Camera3D::effective_near() const { return z_near > MIN_NEAR ? z_near : MIN_NEAR; }

float Camera3D::effective_far() const {
    const float n = effective_near();
    // The far plane must clear the near one by 0.1 percent, since the projection divides by their
    // difference. With near 0.05 and far 0.05 the fallback gives 50.
    return z_far > n * 1.001f && std::isfinite(z_far) ? z_far : n * 1000.0f;
}

glm::mat4 Camera3D::projection(float aspect) const {
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up as
    // 1.
    if (!(aspect > 0.0f) || !std::isfinite(aspect)) aspect = 1.0f;
    return glm::perspective(glm::radians(effective_fov()), aspect, effective_near(), effective_far());
}

glm::mat4 Camera3D::pose() const {
    const glm::mat4& m = global_transform();
    // Gram-Schmidt from the view axis: the direction the camera looks matters most.
    glm::vec3 z(m[2]);
    glm::vec3 y(m[1]);
    const float zl = glm::length(z);
    // A view axis scaled to nothing has no direction; +Z stands in, so the camera looks along the
    // world's -Z instead of yielding NaN.
    z = zl > 1e-12f ? z / zl : glm::vec3(0.0f, 0.0f, 1.0f);
    // Takes out the part of y that lies along z, which leaves y at right angles even under a
    // sheared parent.
    y -= z * glm::dot(y, z);
    const float yl = glm::length(y);
    if (yl > 1e-12f) {
        y /= yl;
    } else {
        // Squashed flat along y: any up at right angles to the view will do.
        y = std::abs(z.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
        y = glm::normalize(y - z * glm::dot(y, z));
    }
    // Built from the other two axes rather than read from the transform, so a mirrored parent
    // still gives a right-handed rotation.
    const glm::vec3 x = glm::cross(y, z);
    glm::mat4 p(1.0f);
    p[0] = glm::vec4(x, 0.0f);
    p[1] = glm::vec4(y, 0.0f);
    p[2] = glm::vec4(z, 0.0f);
    p[3] = m[3];
    return p;
}

glm::mat4 Camera3D::view() const {
    const glm::mat4 p = pose();
    // The inverse of a rotation and a shift: the transposed rotation, and the shift turned back.
    glm::mat4 v(1.0f);
    const glm::vec3 eye(p[3]);
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) v[c][r] = p[r][c];
    }
    v[3] = glm::vec4(-glm::dot(glm::vec3(p[0]), eye), -glm::dot(glm::vec3(p[1]), eye),
                     -glm::dot(glm::vec3(p[2]), eye), 1.0f);
    return v;
}

glm::mat4 Camera3D::view_projection(const glm::vec2& viewport) const {
    return projection(aspect_of(viewport)) * view();
}

Frustum Camera3D::frustum(const glm::vec2& viewport) const {
    return Frustum::from_matrix(view_projection(viewport));
}

glm::vec3 Camera3D::right() const { return glm::vec3(pose()[0]); }
glm::vec3 Camera3D::up() const { return glm::vec3(pose()[1]); }
glm::vec3 Camera3D::forward() const { return -glm::vec3(pose()[2]); }

glm::vec3 Camera3D::_camera_space_direction(const glm::vec2& screen, const glm::vec2& viewport) const {
    const float w = viewport.x > 0.0f ? viewport.x : 1.0f;
    const float h = viewport.y > 0.0f ? viewport.y : 1.0f;
    // Pixels to -1..1: on a viewport 800 wide, x = 200 gives -0.5 and x = 800 gives 1. The y line
    // below is flipped because screen y grows downwards.
    const float ndc_x = 2.0f * screen.x / w - 1.0f;
    const float ndc_y = 1.0f - 2.0f * screen.y / h;
    const float t = std::tan(glm::radians(effective_fov()) * 0.5f);
    return {ndc_x * t * aspect_of(viewport), ndc_y * t, -1.0f};
}

glm::vec3 Camera3D::project_ray_origin(const glm::vec2&, const glm::vec2&) const { return global_position(); }

glm::vec3 Camera3D::project_ray_normal(const glm::vec2& screen, const glm::vec2& viewport) const {
    const glm::vec3 d = glm::normalize(_camera_space_direction(screen, viewport));
    // The fourth component 0 keeps the camera's position out of the result: a direction is turned
    // but not shifted.
    return glm::vec3(pose() * glm::vec4(d, 0.0f));
}

Ray Camera3D::project_ray(const glm::vec2& screen, const glm::vec2& viewport) const {
    const glm::mat4 p = pose();
    const glm::vec3 d = glm::normalize(_camera_space_direction(screen, viewport));
    return {glm::vec3(p[3]), glm::vec3(p * glm::vec4(d, 0.0f))};
}

glm::vec2 Camera3D::world_to_screen(const glm::vec3& point, const glm::vec2& viewport) const {
    const glm::vec3 c(view() * glm::vec4(point, 1.0f));
    float depth = -c.z;
    // A point level with the camera would divide by zero; the depth is pushed to a tiny value that
    // keeps its sign, so it lands far off screen on the proper side.
    if (std::abs(depth) < 1e-9f) depth = depth < 0.0f ? -1e-9f : 1e-9f;
    const float t = std::tan(glm::radians(effective_fov()) * 0.5f);
    const float ndc_x = c.x / (depth * t * aspect_of(viewport));
    const float ndc_y = c.y / (depth * t);
    return {(ndc_x + 1.0f) * 0.5f * viewport.x, (1.0f - ndc_y) * 0.5f * viewport.y};
}

bool Camera3D::is_behind(const glm::vec3& point) const {
    const glm::mat4 p = pose();
    // Compares the distance along the view direction, not the straight distance, with the near
    // plane.
    return glm::dot(point - glm::vec3(p[3]), -glm::vec3(p[2])) < effective_near();
}

glm::vec3 Camera3D::unproject(const glm::vec2& screen, float depth, const glm::vec2& viewport) const {
    // The camera-space direction has z = -1, so scaling it by the depth lands on that plane.
    const glm::vec3 c = _camera_space_direction(screen, viewport) * depth;
    // The fourth component 1 adds the camera's position, as this is a point and not a direction.
    return glm::vec3(pose() * glm::vec4(c, 1.0f));
}

}  // namespace fellnest
