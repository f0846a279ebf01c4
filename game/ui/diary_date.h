// The date under a diary entry, in the player's own calendar.
//
// A date is read in the time zone offset that was in force at that moment, not today's: an entry
// unlocked at 23:30 on a winter evening stays on that evening's date after the clocks went
// forward for the summer. The offset comes from a function so tests can move time zones between
// entries; the game asks the system (local_utc_offset).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace fellnest {

// Seconds east of UTC in force at Unix time `t`.
using UtcOffsetFn = std::function<long(double t)>;

// The system's offset at `t`, daylight saving time included; 0 where the system cannot tell.
long local_utc_offset(double t);

struct CivilDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// The calendar day (proleptic Gregorian) of Unix time `t` seen at `offset_seconds` east of UTC.
// Times the calendar cannot hold (not finite, beyond the year 9999 or before year 1) read as
// the epoch.
CivilDate civil_date(double t, long offset_seconds);

inline constexpr std::array<std::string_view, 12> MONTHS_EN = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "05.03.2025" in German, "5 Mar 2025" in any other language.
std::string diary_date_text(double t, bool german, const UtcOffsetFn& offset = local_utc_offset);

}  // namespace fellnest
