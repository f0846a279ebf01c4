/*
 * Queues callbacks and runs them in batches, dropping those whose bound target has died.
 */
#include "engine/scene/deferred.h"

#include <cassert>
#include <utility>

namespace fellnest {

void DeferredCalls::call(std::function<void()> fn) { _queue.push_back(Call{std::move(fn), LifeToken(), false}); }

void DeferredCalls::call(LifeToken target, std::function<void()> fn) {
    // Read before the move below empties `target`.
    const bool bound = !target.empty();
    _queue.push_back(Call{std::move(fn), std::move(target), bound});
}

void DeferredCalls::drain() {
    assert(!_draining && "DeferredCalls::drain is not re-entrant");
    if (_draining) return;
    _draining = true;
    // Calls made by a callback now land in `_queue`, so `_running` never grows and `c` stays
    // valid.
    std::swap(_queue, _running);
    for (std::size_t i = 0; i < _running.size(); ++i) {
        Call& c = _running[i];
        if (c.bound && !c.target.alive()) continue;
        if (c.fn) c.fn();
    }
    _running.clear();
    _draining = false;
}

}  // namespace fellnest
