// Timers counted down by the frame time.
//
// Rules:
// - Timers tick in the order they were started; a repeating timer fires its due periods in a
//   row before the next timer ticks.
// - A timer started while timers tick (from a timer callback) starts counting with the next tick.
// - A timer fires once its time left is at most TIMER_EPSILON, so sums of frame times such as
//   ten times 0.1 s meet a 1 s timer on the tenth frame despite rounding.
// - Catch-up: a repeating timer fires once for every whole period that passed, so a long frame
//   loses no ticks, but at most TIMER_MAX_CATCH_UP times in one tick; beyond that the missed
//   periods are dropped and the timer keeps its phase. A period of zero or less fires once per
//   tick.
// - A timer bound to an owner never fires after the owner died, and is then dropped. It is bound
//   to the owner's life, not to its place in a tree: a node taken out of the tree keeps its timers.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/handle.h"

namespace fellnest {

inline constexpr int TIMER_MAX_CATCH_UP = 16;
inline constexpr double TIMER_EPSILON = 1e-9;

namespace detail {
struct TimerState {
    std::function<void()> fn;
    LifeToken owner;
    double remaining = 0.0;
    double period = 0.0;
    bool repeating = false;
    bool bound = false;
    bool cancelled = false;
    bool done = false;
    bool live() const { return !cancelled && !done && (!bound || owner.alive()); }
};
}  // namespace detail

// Refers to one started timer; copies refer to the same one. Empty handles are never active.
class Timer {
public:
    Timer() = default;
    // It will not fire again, also when cancelled from inside its own callback.
    void cancel() {
        if (_s) _s->cancelled = true;
    }
    // It will still fire (for a one-shot timer: it has not fired yet).
    bool active() const { return _s && _s->live(); }
    // Time until it next fires; 0 once inactive.
    double time_left() const { return active() ? (_s->remaining > 0.0 ? _s->remaining : 0.0) : 0.0; }

private:
    friend class Timers;
    explicit Timer(std::shared_ptr<detail::TimerState> s) : _s(std::move(s)) {}
    std::shared_ptr<detail::TimerState> _s;
};

class Timers {
public:
    Timers() = default;
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;
    ~Timers();

    // Fires once after `seconds` (at the next tick when zero or less).
    Timer start_once(double seconds, std::function<void()> fn, LifeToken owner = LifeToken());
    // Fires every `period`, the first time one period from now.
    Timer start_repeating(double period, std::function<void()> fn, LifeToken owner = LifeToken());

    void tick(double dt);
    // Cancels every timer.
    void clear();
    std::size_t active_count() const;

private:
    Timer _start(double seconds, bool repeating, std::function<void()> fn, LifeToken owner);
    void _fire_due(detail::TimerState& t);

    std::vector<std::shared_ptr<detail::TimerState>> _timers;
    bool _ticking = false;
};

}  // namespace fellnest
