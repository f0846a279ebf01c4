#include "engine/io/local_time.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace fellnest {

namespace {

// localtime_r is undefined for times it cannot represent; such inputs (NaN, far past or
// future) fall back to the epoch rather than producing an empty name.
std::tm local_tm(double t) {
    constexpr double LIMIT = 253402300799.0;  // 9999-12-31T23:59:59Z keeps four year digits
    std::time_t secs = 0;
    if (std::isfinite(t) && t > -LIMIT && t < LIMIT) secs = static_cast<std::time_t>(std::floor(t));
    std::tm tm{};
    if (localtime_r(&secs, &tm) == nullptr) {
        secs = 0;
        gmtime_r(&secs, &tm);
    }
    return tm;
}

}  // namespace

std::string local_date(double t) {
    std::tm tm = local_tm(t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return buf;
}

std::string local_stamp(double t) {
    std::tm tm = local_tm(t);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

}  // namespace fellnest
