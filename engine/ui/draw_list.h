// What the interface draws in one frame, in painting order and in target pixels (the UI scale
// already applied). Built by UiRoot from the control tree only when something changed; the GL
// side (UiRenderer) turns it into a few batched draws, which it keeps on the card until the list
// changes, and tests read it without any GL.
#pragma once

#include <cstdint>
#include <memory>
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
    DrawList();
    // One list is one picture: a renderer keeps what it built from it by the list's identity.
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    void clear();
    void add(const DrawCmd& cmd) {
        _cmds.push_back(cmd);
        ++_version;
    }

    const std::vector<DrawCmd>& commands() const { return _cmds; }
    std::size_t size() const { return _cmds.size(); }
    // Changes with every change of the commands, so a renderer knows when what it built is stale.
    std::uint64_t version() const { return _version; }
    // Lives exactly as long as this list: a renderer tells a list from a later one at the same
    // address by it.
    std::weak_ptr<const void> identity() const { return _identity; }

private:
    std::vector<DrawCmd> _cmds;
    std::uint64_t _version = 0;
    std::shared_ptr<const int> _identity;
};

}  // namespace fellnest
