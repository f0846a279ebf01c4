#include "engine/scene/timers.h"

#include <cassert>
#include <cmath>

namespace fellnest {

Timers::~Timers() { clear(); }

Timer Timers::start_once(double seconds, std::function<void()> fn, LifeToken owner) {
    return _start(seconds, false, std::move(fn), std::move(owner));
}

Timer Timers::start_repeating(double period, std::function<void()> fn, LifeToken owner) {
    return _start(period, true, std::move(fn), std::move(owner));
}

Timer Timers::_start(double seconds, bool repeating, std::function<void()> fn, LifeToken owner) {
    auto t = std::make_shared<detail::TimerState>();
    t->fn = std::move(fn);
    t->bound = !owner.empty();
    t->owner = std::move(owner);
    // NaN would never count down to zero; such a timer fires at the next tick instead.
    t->remaining = std::isfinite(seconds) ? seconds : 0.0;
    t->period = repeating ? (std::isfinite(seconds) ? seconds : 0.0) : 0.0;
    t->repeating = repeating;
    _timers.push_back(t);
    return Timer(std::move(t));
}

void Timers::_fire_due(detail::TimerState& t) {
    const int cap = t.period > 0.0 ? TIMER_MAX_CATCH_UP : 1;
    int fired = 0;
    while (t.remaining <= TIMER_EPSILON) {
        if (!t.repeating) {
            // Done first: the callback sees its own timer inactive and may start a new one.
            t.done = true;
            if (t.fn) t.fn();
            return;
        }
        t.remaining += t.period;
        ++fired;
        if (t.fn) t.fn();
        if (!t.live()) return;
        if (fired >= cap) {
            if (t.remaining <= TIMER_EPSILON) {
                if (t.period > 0.0) {
                    t.remaining += std::ceil(-t.remaining / t.period) * t.period;
                    if (t.remaining <= TIMER_EPSILON) t.remaining += t.period;
                } else {
                    t.remaining = 0.0;
                }
            }
            return;
        }
    }
}

void Timers::tick(double dt) {
    assert(!_ticking && "Timers::tick is not re-entrant");
    _ticking = true;
    const std::size_t n = _timers.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Our own reference: a callback may start timers and grow the list.
        std::shared_ptr<detail::TimerState> t = _timers[i];
        if (!t->live()) continue;
        t->remaining -= dt;
        _fire_due(*t);
    }
    std::erase_if(_timers, [](const std::shared_ptr<detail::TimerState>& t) { return !t->live(); });
    _ticking = false;
}

void Timers::clear() {
    for (auto& t : _timers) t->cancelled = true;
    // While ticking the list is being walked; the tick sweeps the cancelled ones.
    if (!_ticking) _timers.clear();
}

std::size_t Timers::active_count() const {
    std::size_t n = 0;
    for (auto& t : _timers) n += t->live() ? 1 : 0;
    return n;
}

}  // namespace fellnest
