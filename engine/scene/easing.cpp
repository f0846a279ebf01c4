/*
 * Maps clamped progress to an eased value by closed formulas, with no state between calls. The
 * bounce is split out because it is pieced together from four parabolas.
 */
#include "engine/scene/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fellnest {

namespace {

double bounce_out(double t) {
    constexpr double n1 = 7.5625;
    constexpr double d1 = 2.75;
    if (t < 1.0 / d1) return n1 * t * t;
    if (t < 2.0 / d1) {
        // Centres the parabola on its lowest point, 0.75: t = 0.5 becomes about -0.045, which
        // gives 0.7656.
        t -= 1.5 / d1;
        return n1 * t * t + 0.75;
    }
    if (t < 2.5 / d1) {
        t -= 2.25 / d1;
        return n1 * t * t + 0.9375;
    }
    t -= 2.625 / d1;
    return n1 * t * t + 0.984375;
}

}  // namespace

double ease(Ease curve, double t) {
    constexpr double pi = std::numbers::pi;
    t = std::clamp(t, 0.0, 1.0);
    switch (curve) {
        case Ease::Linear: return t;
        case Ease::SineIn: return 1.0 - std::cos(t * pi / 2.0);
        case Ease::SineOut: return std::sin(t * pi / 2.0);
        case Ease::SineInOut: return -(std::cos(pi * t) - 1.0) / 2.0;
        case Ease::QuadIn: return t * t;
        case Ease::QuadOut: return 1.0 - (1.0 - t) * (1.0 - t);
        case Ease::QuadInOut: return t < 0.5 ? 2.0 * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 2.0) / 2.0;
        case Ease::BackOut: {
            constexpr double c1 = 1.70158;
            constexpr double c3 = c1 + 1.0;
            const double u = t - 1.0;
            // At t = 0, u is -1 and the sum is 1 - c3 + c1 = 0; the peak is about 1.1 near t =
            // 0.58.
            return 1.0 + c3 * u * u * u + c1 * u * u;
        }
        case Ease::BounceOut: return bounce_out(t);
    }
    return t;
}

}  // namespace fellnest
