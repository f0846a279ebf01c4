/*
 * Checks locales, the data folder, the mobile flag and the clock against the real system. Two
 * tests feed their input through environment variables, which belong to the whole process and stay
 * set afterwards.
 */
#include "engine/platform/system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/null_platform.h"

namespace fellnest {
namespace {

TEST(System, PreferredLocalesFromTheEnvironment) {
    // Both would take precedence over LANG in the usual locale lookup.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "de_AT.UTF-8", 1);
    setenv("LANGUAGE", "de_AT:fr", 1);
    const auto locales = NullPlatform().preferred_locales();
    ASSERT_GE(locales.size(), 2u);
    EXPECT_EQ(locales[0].language, "de");
    EXPECT_EQ(locales[0].country, "AT");
    EXPECT_EQ(locales[1].language, "fr");
    EXPECT_EQ(locales[1].country, "");
}

TEST(System, PrefPathIsTheGamesOwnFolder) {
    const auto home = std::filesystem::path(::testing::TempDir()) / "system_test_xdg";
    // Starting without the folder shows that pref_path() creates it, not just names it.
    std::filesystem::remove_all(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const std::string path = NullPlatform().pref_path();
    EXPECT_EQ(path, (home / "fellnest").string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(System, MobileSimMakesAnyPlatformMobile) {
    // True forces the answer; false leaves it to the system.
    EXPECT_TRUE(NullPlatform(true).is_mobile());
    EXPECT_EQ(NullPlatform(false).is_mobile(), system_is_mobile());
}

TEST(System, MonotonicClockDoesNotGoBack) {
    const double a = monotonic_seconds();
    sleep_seconds(0.002);
    const double b = monotonic_seconds();
    EXPECT_GE(b - a, 0.002);
}

}  // namespace
}  // namespace fellnest
