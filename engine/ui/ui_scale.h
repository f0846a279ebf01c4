// How much to enlarge the interface on a screen. The controls are sized for a desktop window of
// 1280 x 720; a larger window shows them larger, so the display covers the same share of it,
// and a phone (many pixels on a small glass, held sideways) shows them so that its short side
// holds 480 logical pixels, which keeps a 44-pixel button about a fingertip wide.
#pragma once

#include <glm/vec2.hpp>

namespace fellnest {

inline constexpr float UI_SCALE_MIN = 0.75f;
inline constexpr float UI_SCALE_MAX = 4.0f;

// The scale for a target of `pixels`, in steps of a quarter so that text sizes stay few:
// desktops by the smaller of width / 1280 and height / 720 (never below UI_SCALE_MIN, so a small
// window still holds the display), phones by the short side / 480 (never below 1).
float suggested_ui_scale(glm::vec2 pixels, bool mobile);

}  // namespace fellnest
