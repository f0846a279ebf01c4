/*
 * Turns a Unix time into the text of a calendar day: diary_date_text() asks the offset function
 * for that moment, civil_date() shifts the time and splits it by integer arithmetic, and the
 * result is written in the German or English form.
 */
#include "game/ui/diary_date.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace fellnest {

namespace {

constexpr double FIRST_SECOND = -62135596800.0;  // 0001-01-01T00:00:00Z
constexpr double LAST_SECOND = 253402300799.0;   // 9999-12-31T23:59:59Z

}  // namespace

long local_utc_offset(double t) {
    // Checked before the cast, as converting NaN or a value outside the range of time_t is
    // undefined.
    if (!std::isfinite(t) || t < FIRST_SECOND || t > LAST_SECOND) return 0;
    const std::time_t secs = static_cast<std::time_t>(std::floor(t));
    std::tm tm{};
    if (localtime_r(&secs, &tm) == nullptr) return 0;
    return tm.tm_gmtoff;
}

CivilDate civil_date(double t, long offset_seconds) {
    double local = std::floor(t) + static_cast<double>(offset_seconds);
    if (!std::isfinite(local) || local < FIRST_SECOND || local > LAST_SECOND) local = 0.0;
    // floor keeps times before 1970 on the right day: -1 second gives day -1, not 0.
    const std::int64_t days = static_cast<std::int64_t>(std::floor(local / 86400.0));
    // Days since 1970-01-01 to a date, by whole 400-year eras that start on the 1st of March
    // (so the leap day falls at the end of each year of the era).
    const std::int64_t z = days + 719468;
    // For 2025-03-05, days is 20152 and z 739620, so era is 5, doe 9135, yoe 25, doy 4 and mp 0,
    // which gives day 5, month 3, year 2025.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;                                   // 0..146096
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // 0..399
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);            // 0..365
    const std::int64_t mp = (5 * doy + 2) / 153;                                 // 0..11, March first
    CivilDate d;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close a year that began in March, so they count to the next one.
    d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

std::string diary_date_text(double t, bool german, const UtcOffsetFn& offset) {
    // An empty function would throw when called; it reads as UTC instead.
    const CivilDate d = civil_date(t, offset ? offset(t) : 0);
    char buf[32];
    if (german)
        std::snprintf(buf, sizeof buf, "%02d.%02d.%d", d.day, d.month, d.year);
    else
        std::snprintf(buf, sizeof buf, "%d %.*s %d", d.day, static_cast<int>(MONTHS_EN[d.month - 1].size()),
                      MONTHS_EN[d.month - 1].data(), d.year);
    return buf;
}

}  // namespace fellnest
