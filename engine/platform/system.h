// Facts about the system that SDL can tell without a window, shared by both platforms.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace fellnest {

constexpr const char* APP_FOLDER = "fellnest";

// True on Android and iOS.
bool system_is_mobile();
// SDL's preference path for APP_FOLDER (created if missing), or "" when the system has none.
std::string system_pref_path();
std::vector<Locale> system_preferred_locales();

double monotonic_seconds();
void sleep_seconds(double seconds);

}  // namespace fellnest
