#include "engine/render/shadow_fit.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace fellnest {

std::array<glm::vec3, 8> frustum_slice(const glm::mat4& inverse_view_projection, float z_near,
                                       float z_far, float distance) {
    std::array<glm::vec3, 8> corners{};
    // Along each corner ray the view depth grows linearly from the near to the far plane.
    const float t = z_far > z_near ? std::clamp((distance - z_near) / (z_far - z_near), 0.0f, 1.0f)
                                   : 1.0f;
    for (int i = 0; i < 4; ++i) {
        const float x = (i & 1) ? 1.0f : -1.0f;
        const float y = (i & 2) ? 1.0f : -1.0f;
        glm::vec4 n = inverse_view_projection * glm::vec4(x, y, -1.0f, 1.0f);
        glm::vec4 f = inverse_view_projection * glm::vec4(x, y, 1.0f, 1.0f);
        const glm::vec3 near_point = glm::vec3(n) / n.w;
        const glm::vec3 far_point = glm::vec3(f) / f.w;
        corners[static_cast<std::size_t>(i)] = near_point;
        corners[static_cast<std::size_t>(i + 4)] = near_point + (far_point - near_point) * t;
    }
    return corners;
}

SunShadowFit fit_sun_shadow(const glm::vec3& direction, const std::array<glm::vec3, 8>& slice,
                            const Aabb& casters, const Aabb& receivers, int map_size) {
    SunShadowFit fit;
    const float length = glm::length(direction);
    if (casters.empty() || receivers.empty() || map_size <= 0 || !(length > 0.0f)) return fit;
    const glm::vec3 dir = direction / length;
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // A turn only: the light looks along `dir`; the map's placement is in the projection.
    const glm::mat4 light_view = glm::lookAt(glm::vec3(0.0f), dir, up);

    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : slice) centre += c;
    centre /= 8.0f;
    float radius = 0.0f;
    for (const glm::vec3& c : slice) radius = std::max(radius, glm::length(c - centre));
    const glm::vec3 lc = glm::vec3(light_view * glm::vec4(centre, 1.0f));

    const Aabb cast = casters.transformed(light_view);
    const Aabb recv = receivers.transformed(light_view);
    // Shadows exist only where a caster stands over a receiver the camera can see.
    glm::vec2 lo(lc.x - radius, lc.y - radius);
    glm::vec2 hi(lc.x + radius, lc.y + radius);
    lo = glm::max(lo, glm::max(glm::vec2(cast.min), glm::vec2(recv.min)));
    hi = glm::min(hi, glm::min(glm::vec2(cast.max), glm::vec2(recv.max)));
    if (lo.x >= hi.x || lo.y >= hi.y) return fit;

    // A square map whose side moves in steps of an eighth of the view sphere and whose centre
    // moves in whole texels: small camera motions then leave the texel grid where it was.
    const float step = std::max(radius / 8.0f, 1e-3f);
    const float side = std::ceil(std::max(hi.x - lo.x, hi.y - lo.y) / step) * step;
    const float texel = side / static_cast<float>(map_size);
    glm::vec2 mid = (lo + hi) * 0.5f;
    mid = glm::floor(mid / texel) * texel;
    lo = mid - side * 0.5f;
    hi = mid + side * 0.5f;

    // Depth runs along -z of the light's view. Casters in front of everything seen, and the
    // receivers furthest back, bound it; a little room keeps the extremes off the clip planes.
    const float margin = std::max(side * 0.01f, 0.05f);
    const float z_near = -cast.max.z - margin;
    const float z_far = std::max(-cast.min.z, -recv.min.z) + margin;
    fit.view_projection = glm::ortho(lo.x, hi.x, lo.y, hi.y, z_near, z_far) * light_view;
    fit.texel_world = texel;
    fit.depth_range = z_far - z_near;
    fit.valid = true;
    return fit;
}

glm::vec2 cube_shadow_planes(float range) {
    const float far_plane = std::max(range, 0.05f);
    return {std::clamp(far_plane * 0.005f, 0.01f, 0.05f), far_plane};
}

glm::mat4 cube_face_view_projection(const glm::vec3& position, int face, float range) {
    // GL's cube layout: the face looked at along each axis, with the "up" its texture rows use.
    static const glm::vec3 AXES[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},
                                      {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    static const glm::vec3 UPS[6] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1},
                                     {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};
    const int f = std::clamp(face, 0, 5);
    const glm::vec2 planes = cube_shadow_planes(range);
    const glm::mat4 view = glm::lookAt(position, position + AXES[f], UPS[f]);
    return glm::perspective(glm::radians(90.0f), 1.0f, planes.x, planes.y) * view;
}

}  // namespace fellnest
