// Rectangles and insets of the interface, in the units the layout works in: logical pixels,
// x to the right and y down from the top-left corner of the screen. The UI scale turns them into
// the target's pixels only when the draw list is built.
#pragma once

#include <algorithm>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace fellnest {

// Space around or inside a rectangle, one value per side.
struct Insets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    static constexpr Insets all(float v) { return {v, v, v, v}; }
    static constexpr Insets symmetric(float horizontal, float vertical) {
        return {horizontal, vertical, horizontal, vertical};
    }
    glm::vec2 size() const { return {left + right, top + bottom}; }
    friend bool operator==(const Insets&, const Insets&) = default;
};

struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    glm::vec2 position() const { return {x, y}; }
    glm::vec2 size() const { return {w, h}; }
    float right() const { return x + w; }
    float bottom() const { return y + h; }
    bool empty() const { return !(w > 0.0f) || !(h > 0.0f); }

    // Half-open: the right and bottom edges belong to the neighbour.
    bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    bool intersects(const UiRect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    UiRect intersection(const UiRect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(right(), o.right()), y1 = std::min(bottom(), o.bottom());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    UiRect shrunk(const Insets& in) const {
        return {x + in.left, y + in.top, std::max(0.0f, w - in.left - in.right),
                std::max(0.0f, h - in.top - in.bottom)};
    }
    UiRect grown(const Insets& out) const {
        return {x - out.left, y - out.top, w + out.left + out.right, h + out.top + out.bottom};
    }
    UiRect scaled(float s) const { return {x * s, y * s, w * s, h * s}; }
    UiRect moved(glm::vec2 d) const { return {x + d.x, y + d.y, w, h}; }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace fellnest
