// Day numbers for what happens once a day (the coin bonus, the shelter's turnover). They count
// UTC days, so a player crossing time zones or a change to summer time never gets a second day.
#pragma once

#include <cmath>
#include <cstdint>

#include "base/value.h"

namespace fellnest {

inline constexpr double SECONDS_PER_DAY = 86400.0;

// The whole part of Unix time / 86400; a time that is not a number counts as day 0.
inline std::int64_t day_number(double unix_seconds) {
    if (!std::isfinite(unix_seconds)) return 0;
    return clamp_to_int(std::floor(unix_seconds / SECONDS_PER_DAY));
}

}  // namespace fellnest
