// The one source of "now" for game logic: Unix seconds as a real, plus an offset that only the
// debug key moves, so time-dependent behaviour can be watched without waiting.
#pragma once

#include <functional>

#include "engine/io/log.h"

namespace fellnest {

// Unix seconds with the sub-second part.
using TimeSource = std::function<double()>;
double system_unix_time();

class GameClock {
public:
    static constexpr double DEBUG_STEP_SECONDS = 3600.0;

    explicit GameClock(const Log& log, TimeSource source = system_unix_time);

    double now() const { return _source() + _offset_seconds; }
    double offset_seconds() const { return _offset_seconds; }

    // Moves the clock one hour ahead and says so. The caller decides when this is allowed
    // (debug builds, an unhandled F2 press that is not a key repeat).
    void add_debug_hour();

private:
    const Log& _log;
    TimeSource _source;
    double _offset_seconds = 0.0;
};

}  // namespace fellnest
