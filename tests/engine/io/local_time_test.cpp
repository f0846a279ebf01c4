#include "engine/io/local_time.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace fellnest {
namespace {

// Sets TZ for one test and puts the old value back afterwards.
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) _old = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~TimeZone() {
        if (_old) ::setenv("TZ", _old->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> _old;
};

struct TimeCase {
    const char* tz;
    double t;
    const char* date;
    const char* stamp;
    friend void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.tz << " " << c.stamp; }
};

class LocalTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(LocalTime, NamesTheLocalDateAndTime) {
    const TimeCase& c = GetParam();
    TimeZone zone(c.tz);
    EXPECT_EQ(local_date(c.t), c.date);
    EXPECT_EQ(local_stamp(c.t), c.stamp);
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalTime, ::testing::Values(
    TimeCase{"UTC0", 1767052800.9, "2025-12-30", "2025-12-30T00-00-00"},
    // Half past eleven at night in UTC is already the next day an hour east.
    TimeCase{"CET-1", 1767052800.0 + 23.5 * 3600, "2025-12-31", "2025-12-31T00-30-00"},
    TimeCase{"UTC0", -0.5, "1969-12-31", "1969-12-31T23-59-59"},
    TimeCase{"UTC0", std::nan(""), "1970-01-01", "1970-01-01T00-00-00"},
    TimeCase{"UTC0", 1e300, "1970-01-01", "1970-01-01T00-00-00"}));

}  // namespace
}  // namespace fellnest
