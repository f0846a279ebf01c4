#include "engine/audio/glide.h"

namespace fellnest {

void Glide::glide_to(double target, double seconds) {
    if (seconds <= 0.0) {
        set(target);
        return;
    }
    _target = target;
    _remaining = seconds;
}

bool Glide::advance(double dt) {
    if (_remaining <= 0.0 || dt <= 0.0) return false;
    if (dt >= _remaining) {
        _value = _target;
        _remaining = 0.0;
        return true;
    }
    // The rest of the way shrinks in proportion, so the speed stays the one set at the start.
    _value += (_target - _value) * (dt / _remaining);
    _remaining -= dt;
    return true;
}

}  // namespace fellnest
