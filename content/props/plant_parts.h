// Pieces of the house plants that other furniture shares: the terracotta pot on its saucer and a
// small trailing plant for shelf tops.
#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>

#include "content/props/prop_kit.h"

namespace fellnest::props {

struct PotShape {
    float top_radius = 0.15f;
    float bottom_radius = 0.11f;
    float height = 0.24f;  // from the saucer's floor to the rim
    float rim_height = 0.045f;
    float soil_depth = 0.03f;  // below the rim
    float saucer_height = 0.028f;
};

// Adds the saucer, the pot and its soil in "Terracotta" and "Soil"; returns the soil's height
// in the pot's frame (where stems start). The saucer stands on y = 0.
float add_pot(MeshParts& parts, const PotShape& pot, const glm::mat4& place);

// A pot a hand across with vines tumbling `trail` metres down over its front (+z): they reach
// 0.15 forward of its centre before they fall, so set it that close to the edge.
void add_trailing_plant(MeshParts& parts, const glm::mat4& place, float trail, std::uint64_t seed);

}  // namespace fellnest::props
