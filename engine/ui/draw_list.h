// What the interface draws in one frame, in painting order and in target pixels (the UI scale
// already applied). Built by UiRoot from the control tree only when something changed; the GL
// side (UiRenderer) turns it into a few batched draws, and tests read it without any GL.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/box_style.h"
#include "engine/ui/ui_geometry.h"

namespace fellnest {

struct TextBlock;
class UiImage;

enum class DrawKind : std::uint8_t { Box, Image, Text };

struct DrawCmd {
    DrawKind kind = DrawKind::Box;
    UiRect rect;   // target pixels: the box, the picture, or the text's top-left corner and size
    UiRect clip;   // nothing outside it shows
    float opacity = 1.0f;

    // Box: the style with every length scaled to target pixels. Image: corner_radius rounds the
    // picture's corners.
    BoxStyle style;

    // Image: the picture, its tint (sRGB, straight alpha) and the part of it shown (0..1).
    const UiImage* image = nullptr;
    glm::vec4 tint{1.0f};
    glm::vec2 uv0{0.0f};
    glm::vec2 uv1{1.0f};

    // Text: a block laid out by the typesetter of its weight, at whole target pixels.
    const TextBlock* text = nullptr;
    bool bold = false;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 outline_color{0.0f};
};

class DrawList {
public:
    void clear();
    void add(const DrawCmd& cmd) { _cmds.push_back(cmd); }

    const std::vector<DrawCmd>& commands() const { return _cmds; }
    std::size_t size() const { return _cmds.size(); }
    // Bumped by every rebuild, so a renderer knows when its batches are stale.
    std::uint64_t version() const { return _version; }

private:
    std::vector<DrawCmd> _cmds;
    std::uint64_t _version = 0;
};

}  // namespace fellnest
