// Calls deferred to the end of the frame.
//
// Rule: a drain runs the calls requested before it began, in request order. Calls requested
// while it runs (from a deferred call) wait for the next drain, so a call that defers itself
// again runs once per frame instead of hanging the frame.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/scene/handle.h"

namespace fellnest {

class DeferredCalls {
public:
    void call(std::function<void()> fn);
    // Skipped when `target` died before the drain (an empty token binds nothing).
    void call(LifeToken target, std::function<void()> fn);

    void drain();
    std::size_t pending() const { return _queue.size(); }
    void clear() { _queue.clear(); }

private:
    struct Call {
        std::function<void()> fn;
        LifeToken target;
        bool bound = false;
    };
    // Two lists swapped at each drain, so a steady frame allocates nothing.
    std::vector<Call> _queue;
    std::vector<Call> _running;
    bool _draining = false;
};

}  // namespace fellnest
