/*
 * Real time comes from a replaceable source and is shifted by an offset that only grows; an empty
 * source falls back to the system clock.
 */
#include "game/services/game_clock.h"

#include <chrono>

namespace fellnest {

double system_unix_time() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

GameClock::GameClock(const Log& log, TimeSource source) : _log(log), _source(std::move(source)) {
    if (!_source) _source = system_unix_time;
}

void GameClock::add_debug_hour() {
    _offset_seconds += DEBUG_STEP_SECONDS;
    _log.info(format_text("[GameClock] +1 Std. (Versatz: %.0f Std.)", _offset_seconds / 3600.0));
}

}  // namespace fellnest
