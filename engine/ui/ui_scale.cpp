#include "engine/ui/ui_scale.h"

#include <algorithm>
#include <cmath>

namespace fellnest {

float suggested_ui_scale(glm::vec2 pixels, bool mobile) {
    if (!(pixels.x > 0.0f) || !(pixels.y > 0.0f) || !std::isfinite(pixels.x) || !std::isfinite(pixels.y)) return 1.0f;
    const float raw = mobile ? std::min(pixels.x, pixels.y) / 480.0f : std::min(pixels.x / 1280.0f, pixels.y / 720.0f);
    // Down to the quarter below, so the display never outgrows the screen it was fitted to.
    const float stepped = std::floor(raw * 4.0f + 1e-4f) / 4.0f;
    return std::clamp(stepped, mobile ? 1.0f : UI_SCALE_MIN, UI_SCALE_MAX);
}

}  // namespace fellnest
