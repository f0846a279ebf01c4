// A rectangle on the floor plane, shared by the furniture footprints and the floor grid.
#pragma once

#include <glm/vec2.hpp>

namespace fellnest {

// `min` and `max` hold (x, z). Empty when min exceeds max. A point lies in it when it is on or
// past the low edges and short of the high ones, so rectangles that share an edge never both
// hold a point of it.
struct FloorRect {
    glm::vec2 min{1.0f, 1.0f};
    glm::vec2 max{-1.0f, -1.0f};

    constexpr bool empty() const { return min.x > max.x || min.y > max.y; }
    // (width along x, depth along z); zero for an empty rectangle.
    constexpr glm::vec2 size() const { return empty() ? glm::vec2(0.0f) : max - min; }

    constexpr bool contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    // Every edge moved outward by `margin` (inward when negative). An empty rectangle stays
    // empty: growing must not turn "no footprint" into a small one.
    FloorRect grown(float margin) const {
        if (empty()) return *this;
        return {min - margin, max + margin};
    }
};

}  // namespace fellnest
