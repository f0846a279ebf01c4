// Easing curves: progress t in [0, 1] to eased progress. All give 0 at 0 and 1 at 1; back-out
// overshoots above 1 on the way.
#pragma once

namespace fellnest {

enum class Ease {
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    BackOut,
    BounceOut,
};

// t outside [0, 1] is clamped.
double ease(Ease curve, double t);

}  // namespace fellnest
