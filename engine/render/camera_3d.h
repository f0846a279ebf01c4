// The eye the 3D scene is drawn from: a perspective camera looking along its own -Z, +Y up.
//
// Screen points are pixels with (0, 0) at the top left of the viewport and y growing downwards,
// as pointer events arrive; `viewport` is the viewport's size in pixels. The camera's pose is its
// global transform with any scale taken out, so a camera under a scaled parent still sees true
// angles and casts unit rays.
#pragma once

#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/frustum.h"
#include "engine/render/ray.h"
#include "engine/scene/node.h"

namespace fellnest {

class Camera3D : public Node {
public:
    explicit Camera3D(std::string_view name = "Camera3D") : Node(name) {}

    // Vertical field of view in degrees; the horizontal one follows from the viewport's aspect.
    // Held within 1..179 wherever it is used.
    float fov = 50.0f;
    // Clipping distances in metres; a near plane at or below 0, or a far plane not beyond the
    // near one, is moved just far enough to give a usable projection.
    float z_near = 0.05f;
    float z_far = 100.0f;
    // The camera a scene is drawn from: the first current one in tree order, or the first camera
    // at all when none is current (see collect_scene).
    bool current = false;

    // Places the camera at `position` (global) and turns it towards `target`.
    void look_at_from_position(const glm::vec3& position, const glm::vec3& target,
                               const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

    // GL clip space (depth -1..1). An aspect at or below 0 counts as 1.
    glm::mat4 projection(float aspect) const;
    // World to camera coordinates: the inverse of the pose.
    glm::mat4 view() const;
    glm::mat4 view_projection(const glm::vec2& viewport) const;
    Frustum frustum(const glm::vec2& viewport) const;

    // The pose: the global transform without scale (rotation columns of unit length).
    glm::mat4 pose() const;
    // Unit axes in the world: right (+X), up (+Y) and the view direction (-Z).
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;

    // The ray through a screen point: it starts at the camera and runs through the point on
    // the near plane, unit length.
    glm::vec3 project_ray_origin(const glm::vec2& screen, const glm::vec2& viewport) const;
    glm::vec3 project_ray_normal(const glm::vec2& screen, const glm::vec2& viewport) const;
    Ray project_ray(const glm::vec2& screen, const glm::vec2& viewport) const;

    // Where a world point shows on the screen. A point behind the camera comes out mirrored
    // through the centre, as the projection maps it; ask `is_behind` first where that matters.
    glm::vec2 world_to_screen(const glm::vec3& point, const glm::vec2& viewport) const;
    // True for points behind the camera or in front of the near plane, which no screen point
    // shows.
    bool is_behind(const glm::vec3& point) const;
    // The world point under a screen point at `depth` metres in front of the camera (measured
    // along the view direction, not along the ray): the inverse of world_to_screen.
    glm::vec3 unproject(const glm::vec2& screen, float depth, const glm::vec2& viewport) const;

    // The usable values of the fields above.
    float effective_fov() const;
    float effective_near() const;
    float effective_far() const;

private:
    // Direction in camera coordinates through a screen point, with z = -1.
    glm::vec3 _camera_space_direction(const glm::vec2& screen, const glm::vec2& viewport) const;
};

}  // namespace fellnest
