// The command line. Three options work in every build (--headless, --res=DIR, --mobile-sim);
// the debug start options are read only when the build compiles them in, and a release build
// leaves every debug field at its default.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fellnest {

constexpr double DEFAULT_SHOT_TIME = 3.0;

struct Options {
    // ---- every build
    bool headless = false;
    std::string res_dir;  // empty: the default resource tree
    bool mobile_sim = false;

    // ---- debug start options
    bool debug_options = false;  // this run reads them
    std::optional<double> fixed_dt;    // seconds of game time per frame, > 0
    std::optional<double> quit_after;  // seconds of game time, >= 0
    std::string screenshot;            // PNG path; empty: no shots
    std::vector<double> shot_times;    // with a screenshot path: ascending, default {3.0}
    // The other debug start options, as given: key without the dashes, value after '=' ("" for
    // a bare flag). "--hour=7" is {"hour", "7"}.
    std::map<std::string, std::string, std::less<>> debug_args;

    bool has_debug_arg(std::string_view key) const { return debug_args.find(key) != debug_args.end(); }
    std::string debug_arg(std::string_view key, std::string_view fallback = "") const;
};

struct ParsedOptions {
    Options options;
    std::vector<std::string> warnings;  // malformed or unknown arguments, each ignored
    std::vector<std::string> notes;     // plain remarks, such as debug options in a release build
};

// `args` without the program name. Never fails: anything it cannot use is a warning.
ParsedOptions parse_options(const std::vector<std::string>& args, bool debug_options_enabled);

// The program's arguments after argv[0].
std::vector<std::string> args_of(int argc, char** argv);

// The file of shot `number` (from 1) out of `count`: the path itself for a single shot;
// otherwise the last ".png" becomes "_<number>.png", or "_<number>" is appended when the
// path has no ".png", so that shots never overwrite each other.
std::string shot_path(const std::string& path, int number, int count);

// Whether this build was compiled with the debug start options.
bool debug_options_built_in();

}  // namespace fellnest
