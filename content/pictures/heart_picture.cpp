#include "content/pictures/heart_picture.h"

#include <algorithm>
#include <cmath>

namespace fellnest::pictures {

namespace {
constexpr float SPAN = 2.6f;       // units of the curve across the picture
constexpr float LIFT = 0.2f;       // the curve sits this much lower than the box's middle
constexpr float SOFTNESS = 18.0f;  // how quickly the opacity rises inside the curve
}  // namespace

float heart_opacity(int px, int py) {
    const float x = (static_cast<float>(px) / HEART_SIZE - 0.5f) * SPAN;
    const float y = (0.5f - static_cast<float>(py) / HEART_SIZE) * SPAN + LIFT;
    const float r = x * x + y * y - 1.0f;
    const float f = r * r * r - x * x * y * y * y;
    return std::clamp(-SOFTNESS * f, 0.0f, 1.0f);
}

std::vector<std::uint8_t> heart_rgba() {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(HEART_SIZE * HEART_SIZE * 4));
    for (int py = 0; py < HEART_SIZE; ++py) {
        for (int px = 0; px < HEART_SIZE; ++px) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>((py * HEART_SIZE + px) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(heart_opacity(px, py) * 255.0f));
        }
    }
    return rgba;
}

}  // namespace fellnest::pictures
