// Text standing in the 3D scene: a name card, a tag on a bowl, a sign. Plain data the renderer
// reads each frame; the text is laid out in the node's x-y plane, facing +z, centred on the origin.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/scene/node.h"

namespace fellnest {

class Label3D : public Node {
public:
    explicit Label3D(std::string_view name = "Label3D", std::string_view text = "")
        : Node(name), text(text) {}

    std::string text;  // UTF-8
    float pixel_size = 0.005f;  // metres per pixel of the rendered text
    int font_size = 32;  // pixels
    int outline_size = 12;  // pixels; 0 for none
    glm::vec4 modulate{1.0f, 1.0f, 1.0f, 1.0f};  // text colour and opacity
    glm::vec4 outline_modulate{0.0f, 0.0f, 0.0f, 1.0f};
    bool billboard = false;  // turns to face the camera
    bool double_sided = true;  // readable (mirrored) from behind
    bool shaded = false;  // lit by the scene's lights rather than shown at full colour
    bool no_depth_test = false;  // drawn over everything, like a speech bubble
};

}  // namespace fellnest
