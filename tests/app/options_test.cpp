/*
 * Runs argument lists through the option parser and compares the result field by field with what
 * each row of a table expects. One parameterized body serves the whole table, so a new case is one
 * more row giving the arguments, the build kind and the fields that change. Separate tests cover
 * the lookup of raw debug arguments, the step from argv to a list of strings, and the numbering of
 * screenshot paths.
 */
#include "app/options.h"

#include <gtest/gtest.h>

// GCC 12 warns about designated initializers that leave out members with default values,
// which is exactly how the cases below are meant to be written.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace fellnest {
namespace {

// The defaults describe a run without options. A row names just what differs, and the fields it
// leaves out are still compared: "release_ignores_debug_options" sets only notes = 1, so it also
// demands an empty fixed_dt and no debug_args.
struct Expect {
    bool headless = false;
    bool mobile_sim = false;
    std::string res_dir;
    std::optional<double> fixed_dt;
    std::optional<double> quit_after;
    std::string screenshot;
    // Compared in order, so the times must come out ascending: "2,1.5" is expected as 1.5, 2.0.
    std::vector<double> shot_times;
    // Keys have no leading dashes, and an argument without a value maps to empty text: "--family"
    // gives {"family", ""}.
    std::map<std::string, std::string, std::less<>> debug_args;
    // One for each rejected piece, not for each argument: "4, 1 ,x,,-2" gives three, for x, the
    // empty piece and -2, while 4 and the padded 1 are kept.
    std::size_t warnings = 0;
    // Does not grow with the number of ignored options: the six in DEBUG_ARGS give one note.
    std::size_t notes = 0;
};

struct OptionCase {
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* name;
    std::vector<std::string> args;
    // Handed to the parser as an argument, so one test binary covers both debug and release
    // behaviour.
    bool debug;
    Expect expect;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in OptionCase's namespace;
// without it a failing case is printed as raw bytes.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class OptionTable : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionTable, Parses) {
    const OptionCase& c = GetParam();
    const ParsedOptions p = parse_options(c.args, c.debug);
    const Options& o = p.options;
    const Expect& e = c.expect;
    EXPECT_EQ(o.debug_options, c.debug);
    EXPECT_EQ(o.headless, e.headless);
    EXPECT_EQ(o.mobile_sim, e.mobile_sim);
    EXPECT_EQ(o.res_dir, e.res_dir);
    // An empty optional equals only another empty one, so an option that was rejected or never
    // given is told apart from one set to 0.
    EXPECT_EQ(o.fixed_dt, e.fixed_dt);
    EXPECT_EQ(o.quit_after, e.quit_after);
    EXPECT_EQ(o.screenshot, e.screenshot);
    EXPECT_EQ(o.shot_times, e.shot_times);
    EXPECT_EQ(o.debug_args, e.debug_args);
    // Only the number is checked; the texts are printed on failure to show which argument was
    // unexpected.
    EXPECT_EQ(p.warnings.size(), e.warnings) << ::testing::PrintToString(p.warnings);
    EXPECT_EQ(p.notes.size(), e.notes) << ::testing::PrintToString(p.notes);
}

// Shared by a debug and a release row, so their results can differ only through the flag.
const std::vector<std::string> DEBUG_ARGS = {"--fixed-dt=0.05", "--quit-after=2", "--screenshot=a.png",
                                             "--shot-times=2,1.5", "--family", "--hour=7"};

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionTable,
    ::testing::Values(
        OptionCase{"every_build_options_in_release",
                   {"--headless", "--mobile-sim", "--res=/opt/res"},
                   false,
                   {.headless = true, .mobile_sim = true, .res_dir = "/opt/res"}},
        OptionCase{"debug_options_read",
                   DEBUG_ARGS,
                   true,
                   {.fixed_dt = 0.05,
                    .quit_after = 2.0,
                    .screenshot = "a.png",
                    .shot_times = {1.5, 2.0},
                    .debug_args = {{"family", ""}, {"hour", "7"}}}},
        // A release build reads none of them and says so once.
        OptionCase{"release_ignores_debug_options", DEBUG_ARGS, false, {.notes = 1}},
        OptionCase{"release_still_reads_every_build_options",
                   {"--fixed-dt=0.1", "--headless"},
                   false,
                   {.headless = true, .notes = 1}},
        OptionCase{"screenshot_defaults_to_one_shot_at_3",
                   {"--screenshot=/tmp/s.png"},
                   true,
                   {.screenshot = "/tmp/s.png", .shot_times = {3.0}}},
        OptionCase{"malformed_numbers_warn_and_keep_defaults",
                   {"--fixed-dt=abc", "--fixed-dt=0", "--fixed-dt=-0.1", "--fixed-dt", "--fixed-dt=nan",
                    "--quit-after=-1", "--quit-after=", "--quit-after=1e999", "--quit-after=2s"},
                   true,
                   {.warnings = 9}},
        OptionCase{"bad_shot_times_dropped_one_by_one",
                   {"--screenshot=s.png", "--shot-times=4, 1 ,x,,-2"},
                   true,
                   {.screenshot = "s.png", .shot_times = {1.0, 4.0}, .warnings = 3}},
        OptionCase{"no_good_shot_time_falls_back_to_default",
                   {"--shot-times=x", "--screenshot=s.png"},
                   true,
                   {.screenshot = "s.png", .shot_times = {3.0}, .warnings = 1}},
        OptionCase{"shot_times_without_screenshot",
                   {"--shot-times=1,2"},
                   true,
                   {.warnings = 1}},
        OptionCase{"empty_values_and_unknown_arguments",
                   {"--res=", "--screenshot=", "--headless=1", "--familly", "stray", "-x"},
                   true,
                   {.warnings = 6}},
        OptionCase{"separator_skipped_and_last_repeat_wins",
                   {"--", "--fixed-dt=0.1", "--fixed-dt=0.2", "--hour=3", "--hour=9"},
                   true,
                   {.fixed_dt = 0.2, .debug_args = {{"hour", "9"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Options, RawDebugArgumentsKeepTheirText) {
    const Options o = parse_options({"--look=0.5,0.2,-1", "--storage", "--lights=lamp:0,desk:1"}, true).options;
    EXPECT_EQ(o.debug_arg("look"), "0.5,0.2,-1");
    EXPECT_TRUE(o.has_debug_arg("storage"));
    // The fallback is for absent arguments only: "--storage" is present without a value, so the
    // result is empty text and not "x".
    EXPECT_EQ(o.debug_arg("storage", "x"), "");
    EXPECT_EQ(o.debug_arg("lights"), "lamp:0,desk:1");
    EXPECT_FALSE(o.has_debug_arg("family"));
    EXPECT_EQ(o.debug_arg("family", "none"), "none");
}

TEST(Options, ArgsOfSkipsTheProgramName) {
    // Writable arrays, because argv holds char* and a string literal does not convert to that.
    char prog[] = "fellnest", a[] = "--headless", b[] = "--res=x";
    // Ends in a null pointer as main's argv does; the count of 3 leaves it out.
    char* argv[] = {prog, a, b, nullptr};
    EXPECT_EQ(args_of(3, argv), (std::vector<std::string>{"--headless", "--res=x"}));
}

TEST(ShotPath, Naming) {
    struct Case {
        std::string path;
        // Counts from 1, and shows in the name only when count is above 1: 1 of 1 keeps
        // "shot.png", 1 of 2 gives "shot_1.png".
        int number;
        int count;
        std::string expect;
    };
    // The number goes before the final ".png" only, so a folder called "a.png" keeps its name.
    const Case cases[] = {
        {"shot.png", 1, 1, "shot.png"},
        {"shot.png", 1, 2, "shot_1.png"},
        {"out/shot.png", 12, 12, "out/shot_12.png"},
        {"/tmp/a.png/b.png", 2, 3, "/tmp/a.png/b_2.png"},
        // Without ".png" the number is appended, so the shots never overwrite each other.
        {"shot", 2, 2, "shot_2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shot_path(c.path, c.number, c.count), c.expect) << c.path << " #" << c.number;
    }
}

}  // namespace
}  // namespace fellnest
