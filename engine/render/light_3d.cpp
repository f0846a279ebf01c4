/*
 * Derives the light's travel direction from its node's global Z axis, falling back to straight
 * down for a near-zero axis.
 */
#include "engine/render/light_3d.h"

#include <glm/geometric.hpp>

namespace fellnest {

glm::vec3 DirectionalLight3D::direction() const {
    const glm::vec3 d = -glm::vec3(global_transform()[2]);
    const float len = glm::length(d);
    return len > 1e-12f ? d / len : glm::vec3(0.0f, -1.0f, 0.0f);
}

}  // namespace fellnest
