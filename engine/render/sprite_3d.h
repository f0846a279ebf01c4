// A picture standing in the 3D scene: hearts over a purring cat, a "Zz" over a sleeper. Plain
// data the renderer reads each frame; the picture lies in the node's x-y plane facing +z,
// centred on the origin, and is as many metres wide as its pixels times `pixel_size`.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/scene/node.h"

namespace fellnest {

class Sprite3D : public Node {
public:
    explicit Sprite3D(std::string_view name = "Sprite3D", std::string_view texture = "")
        : Node(name), texture(texture) {}

    // A path in the resource tree ("assets/ui/heart.png"); empty draws nothing.
    std::string texture;
    float pixel_size = 0.01f;  // metres per pixel of the picture
    bool billboard = true;  // turns to face the camera (keeping its size)
    glm::vec3 tint{1.0f, 1.0f, 1.0f};  // multiplies the picture's colours
    float opacity = 1.0f;  // 0 invisible .. 1 as the picture is; fading hearts count down
    bool double_sided = true;  // seen from behind too (mirrored), when not a billboard
    bool shaded = false;  // lit by the scene's lights rather than shown at full colour
    bool no_depth_test = false;  // drawn over everything
};

}  // namespace fellnest
