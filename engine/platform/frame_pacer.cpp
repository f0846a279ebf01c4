#include "engine/platform/frame_pacer.h"

#include <algorithm>

namespace fellnest {

void FramePacer::set_fps_cap(int fps) {
    _fps_cap = std::max(fps, 0);
    // A new cap starts its own schedule rather than inheriting the old one's due time.
    if (_started && _fps_cap > 0) _next_due = _last_start + 1.0 / _fps_cap;
}

double FramePacer::begin_frame(double now) {
    const double dt = _started ? std::max(now - _last_start, 0.0) : 0.0;
    if (_fps_cap > 0) {
        const double period = 1.0 / _fps_cap;
        // The due time advances by whole periods, so a sleep that overshoots a little is made up
        // by the next, and the average rate stays at the cap. After a stall of more than one
        // period the schedule starts afresh instead of racing through the missed frames, and a
        // frame begun before it was due (the caller did not wait) does not push the next one
        // further out.
        if (!_started || now < _next_due || now - _next_due > period) {
            _next_due = now + period;
        } else {
            _next_due += period;
        }
    }
    _started = true;
    _last_start = now;
    return dt;
}

double FramePacer::wait_time(double now) const {
    if (_fps_cap <= 0 || !_started) return 0.0;
    return std::max(_next_due - now, 0.0);
}

}  // namespace fellnest
