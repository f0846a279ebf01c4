// The renderer's showcase: a small warm room built in code that shows what the renderer does.
// Lit and shadowed boxes under the sun and two lamps, a glass pane, a shader material with
// per-instance parameters on two pots, a ball drawn in a chain of three passes, a monitor
// showing a second little world through a render target, a 3D label with an outline, and text
// wrapped in two sizes. The screenshot program, the renderer's tests and its benchmark share it.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/gl/gl_framebuffer.h"
#include "engine/scene/node.h"

namespace fellnest {

class Camera3D;
class DirectionalLight3D;
class GlDevice;
class MeshInstance;
class OmniLight3D;
class SceneRenderer;
class TextRenderer;
struct Environment;

// The path the monitor's material names for the picture of the second world.
inline constexpr const char* SHOWCASE_SCREEN_TEXTURE = "targets/showcase_screen";
inline constexpr int SHOWCASE_SCREEN_WIDTH = 320;
inline constexpr int SHOWCASE_SCREEN_HEIGHT = 200;

struct Showcase {
    std::unique_ptr<Node> root;
    Camera3D* camera = nullptr;
    Environment* environment = nullptr;
    DirectionalLight3D* sun = nullptr;
    OmniLight3D* lamps[2] = {nullptr, nullptr};
    MeshInstance* pane = nullptr;
    MeshInstance* pots[2] = {nullptr, nullptr};
    MeshInstance* fuzzy_ball = nullptr;
    MeshInstance* monitor_screen = nullptr;

    // The little world on the monitor, with its own camera and light.
    std::unique_ptr<Node> screen_world;
    Node* screen_spinner = nullptr;

    // Moves what moves: the box on the monitor turns, the pots' stripes turn.
    void animate(double seconds);
};

Showcase build_showcase();

// Draws one frame of the showcase into the window: the monitor's world into `screen` (made on
// first use), the room, then the wrapped 2D text. `text` may be null (no labels or text).
// False when the frame could not be drawn.
bool draw_showcase(SceneRenderer& renderer, TextRenderer* text, Showcase& showcase,
                   GlFramebuffer& screen, glm::ivec2 viewport);

}  // namespace fellnest
