/*
 * Checks the `Log` class and `format_text`. Messages go through a sink callback that the tests
 * replace with lambdas, so delivery, prefixes and sink changes can be observed without real
 * output. The `Format` tests then pin down how a pattern and its typed arguments become text,
 * including patterns that don't match their arguments.
 */
#include "engine/io/log.h"

#include <gtest/gtest.h>

#include <vector>

namespace fellnest {
namespace {

TEST(Log, SinkReceivesLevelAndTextAndLinesCarryThePrefix) {
    std::vector<std::string> lines;
    Log log([&](LogLevel level, std::string_view text) { lines.push_back(log_line(level, text)); });
    log.error("Spielstand konnte nicht gespeichert werden: Disk full");
    log.warning("Spielstand aus /x/home.bak.json wiederhergestellt");
    // Info lines get no level prefix, unlike the error and warning above.
    log.info("[GameClock] +1 Std. (Versatz: 1 Std.)");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "ERROR: Spielstand konnte nicht gespeichert werden: Disk full",
                         "WARNING: Spielstand aus /x/home.bak.json wiederhergestellt",
                         "[GameClock] +1 Std. (Versatz: 1 Std.)"}));
}

TEST(Log, SinkCanBeSwappedAndReset) {
    int first = 0, second = 0;
    Log log([&](LogLevel, std::string_view) { ++first; });
    log.info("a");
    log.set_sink([&](LogLevel, std::string_view) { ++second; });
    log.info("b");
    // After the reset, messages go to stderr, so the capture has to start before `error` is
    // called. Both counters must stay at 1.
    log.reset_sink();
    ::testing::internal::CaptureStderr();
    log.error("c");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ERROR: c\n");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(Format, FillsPlaceholdersInOrder) {
    EXPECT_EQ(format_text("Spielstand %s ließ sich nicht laden", std::string("/u/home.json")),
              "Spielstand /u/home.json ließ sich nicht laden");
    EXPECT_EQ(format_text("%d Taler, %d Katzen", 60, std::int64_t{-2}), "60 Taler, -2 Katzen");
    EXPECT_EQ(format_text("(Versatz: %.0f Std.)", 2.0), "(Versatz: 2 Std.)");
    // The double nearest to 1.005 lies slightly below it, hence 1.00 and not 1.01. The integer 3
    // is converted for %f.
    EXPECT_EQ(format_text("%.2f|%f", 1.005, 3), "1.00|3.000000");
    EXPECT_EQ(format_text("%d", 7.9), "7");
    EXPECT_EQ(format_text("%s und %s", 0.5, 3), "0.5 und 3");
    EXPECT_EQ(format_text("100%% satt"), "100% satt");
}

TEST(Format, PatternsAndArgumentsFromOutsideStayInert) {
    // A translated pattern with a stray or unknown directive, or too few arguments, must not
    // read memory it was not given; a text argument is never expanded again.
    EXPECT_EQ(format_text("%n%x%s%s", "a"), "%n%xa%s");
    // A precision without digits, a width and a lone percent sign all stay as literal text.
    EXPECT_EQ(format_text("%.f %5d %"), "%.f %5d %");
    EXPECT_EQ(format_text("%s", "%s%d%n"), "%s%d%n");
    EXPECT_EQ(format_text("%s", static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(format_text("%.99f", 1.0), "1.00000000000000000");
    EXPECT_EQ(format_text("kein Platz", 1, 2), "kein Platz");
}

}  // namespace
}  // namespace fellnest
