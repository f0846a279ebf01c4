#include "game/ui/diary_date.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace fellnest {
namespace {

// Unix time of a UTC moment, by the C library's own calendar.
double utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return static_cast<double>(timegm(&tm));
}

UtcOffsetFn fixed(long seconds) {
    return [seconds](double) { return seconds; };
}

TEST(DiaryDate, BothLanguagesAtTheirOffset) {
    struct Case {
        double t;
        long offset;
        const char* german;
        const char* english;
    };
    const Case cases[] = {
        {utc(2025, 3, 5, 12), 0, "05.03.2025", "5 Mar 2025"},
        {utc(2025, 12, 24, 9), 3600, "24.12.2025", "24 Dec 2025"},
        // Midnight crossed by the offset, both ways, and into the next year.
        {utc(2025, 1, 15, 23, 30), 3600, "16.01.2025", "16 Jan 2025"},
        {utc(2025, 1, 16, 3, 0), -5 * 3600, "15.01.2025", "15 Jan 2025"},
        {utc(2024, 12, 31, 23, 59, 59), 3600, "01.01.2025", "1 Jan 2025"},
        // The leap day, and a moment before 1970.
        {utc(2024, 2, 29, 18), 0, "29.02.2024", "29 Feb 2024"},
        {utc(1969, 12, 31, 12), 0, "31.12.1969", "31 Dec 1969"},
        {utc(2100, 3, 1, 0), 0, "01.03.2100", "1 Mar 2100"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(diary_date_text(c.t, true, fixed(c.offset)), c.german) << c.t;
        EXPECT_EQ(diary_date_text(c.t, false, fixed(c.offset)), c.english) << c.t;
    }
    // The fraction of a second does not tip a date over.
    EXPECT_EQ(diary_date_text(utc(2025, 6, 30, 23, 59, 59) + 0.999, true, fixed(0)), "30.06.2025");
}

TEST(DiaryDate, EachMomentUsesItsOwnOffset) {
    // Central Europe: +1 h until the clocks go forward at 01:00 UTC on 30 March 2025, +2 h after.
    const double spring = utc(2025, 3, 30, 1);
    std::vector<double> asked;
    const UtcOffsetFn berlin = [&](double t) {
        asked.push_back(t);
        return t < spring ? 3600L : 7200L;
    };
    // 22:30 UTC on the 29th was 23:30 in winter time: still the 29th, though today's +2 h would
    // move it to the 30th. In summer 22:30 UTC is already the next day.
    const double winter_evening = utc(2025, 3, 29, 22, 30);
    const double summer_evening = utc(2025, 7, 1, 22, 30);
    EXPECT_EQ(diary_date_text(winter_evening, true, berlin), "29.03.2025");
    EXPECT_EQ(diary_date_text(summer_evening, true, berlin), "02.07.2025");
    EXPECT_EQ(diary_date_text(winter_evening, false, berlin), "29 Mar 2025");
    EXPECT_EQ(asked, (std::vector<double>{winter_evening, summer_evening, winter_evening}));
}

// The system's zone rules, where the machine has them: the offset follows daylight saving time.
TEST(DiaryDate, SystemOffsetFollowsTheZoneRules) {
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) GTEST_SKIP() << "no zone data";
    const char* before = std::getenv("TZ");
    const std::optional<std::string> saved = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    const long winter = local_utc_offset(utc(2025, 1, 15, 12));
    const long summer = local_utc_offset(utc(2025, 7, 15, 12));
    const std::string late_winter = diary_date_text(utc(2025, 3, 29, 22, 30), true);
    if (saved)
        setenv("TZ", saved->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(winter, 3600);
    EXPECT_EQ(summer, 7200);
    EXPECT_EQ(late_winter, "29.03.2025");
}

TEST(DiaryDate, TimesBeyondTheCalendarReadAsTheEpoch) {
    const double odd[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), 1e300, -1e300};
    for (double t : odd) {
        EXPECT_EQ(civil_date(t, 0), (CivilDate{1970, 1, 1})) << t;
        EXPECT_EQ(local_utc_offset(t), 0) << t;
    }
    EXPECT_EQ(civil_date(utc(9999, 12, 31, 12), 0), (CivilDate{9999, 12, 31}));
}

}  // namespace
}  // namespace fellnest
