/*
 * Turns the command line into Options, with warnings for arguments it cannot use and one note for
 * debug options this build does not read. parse_options hands the arguments to a single Parser in
 * order and then calls finish() once, because --screenshot may come after --shot-times and the two
 * can only be matched at the end. Options of every build are tried first, then the key is checked
 * against the two lists, and only then does the debug switch decide. The parser writes straight
 * into the ParsedOptions it was given, so that object must outlive it.
 */
#include "app/options.h"

#include <algorithm>
#include <array>

#include "base/value.h"

namespace fellnest {

namespace {

// Debug start options that later parts of the game read from Options::debug_args. Anything
// else on the command line is a typo worth a warning.
constexpr std::array<std::string_view, 39> RAW_DEBUG_KEYS = {
    "awake",    "bedtime", "bedtime-lift", "builder",     "computer", "deliver", "diary",
    "do",       "dry",     "family",       "feed",        "fov",      "fridge",  "furnish",
    "hide",     "hide-hint", "hold-toy",   "hour",        "lang",     "lights",  "look",
    "menu",     "no-clips", "perf-log", "place",     "play",        "play-sound", "pose",   "rain",
    "room",     "room-picker", "shelter",  "snack",       "social",   "storage", "touch",
    "unpack",   "visit",   "yaw",
};

// These keys have a branch of their own in take_debug. A key added here without such a branch
// would end up as plain text in debug_args.
constexpr std::array<std::string_view, 4> PARSED_DEBUG_KEYS = {
    "fixed-dt", "quit-after", "screenshot", "shot-times"};

bool is_debug_key(std::string_view key) {
    return std::find(RAW_DEBUG_KEYS.begin(), RAW_DEBUG_KEYS.end(), key) != RAW_DEBUG_KEYS.end() ||
           std::find(PARSED_DEBUG_KEYS.begin(), PARSED_DEBUG_KEYS.end(), key) != PARSED_DEBUG_KEYS.end();
}

// Views into the string given to take(), so an Arg must not outlive that call; whatever is kept
// longer is copied into a std::string.
struct Arg {
    std::string_view text;  // the whole argument, for messages
    std::string_view key;
    // Tells "--headless=" from "--headless": the value is empty in both, but only the first was
    // written with '='.
    bool has_value = false;
    std::string_view value;
};

class Parser {
public:
    Parser(bool debug_enabled, ParsedOptions& out) : _debug(debug_enabled), _out(out) {
        _out.options.debug_options = debug_enabled;
    }

    void take(std::string_view text) {
        if (text == "--") return;  // the usual separator before a game's own arguments
        // Empty texts, bare words and one-dash options such as "-h" end here.
        if (text.size() < 3 || text.substr(0, 2) != "--") {
            warn("Unbekanntes Argument ignoriert: " + std::string(text));
            return;
        }
        Arg a;
        a.text = text;
        const std::string_view body = text.substr(2);
        // Only the first '=' splits, so "--res=a=b" has the key "res" and the value "a=b". Without
        // one, eq is npos and substr takes the whole body as the key.
        const auto eq = body.find('=');
        a.key = body.substr(0, eq);
        if (eq != std::string_view::npos) {
            a.has_value = true;
            a.value = body.substr(eq + 1);
        }
        // True also covers a key that was recognised but had a bad value; otherwise it would go on
        // to the debug keys and draw a second warning.
        if (take_every_build(a)) return;
        // Comes before the debug switch, so a misspelt key is warned about in every build and does
        // not land in the note on debug options.
        if (!is_debug_key(a.key)) {
            warn("Unbekannte Startoption ignoriert: " + std::string(text));
            return;
        }
        if (!_debug) {
            _ignored_debug.push_back(std::string(text));
            return;
        }
        take_debug(a);
    }

    void finish() {
        Options& o = _out.options;
        if (!_ignored_debug.empty()) {
            std::string note = "Debug-Startoptionen sind in diesem Build nicht enthalten und werden ignoriert:";
            for (const auto& t : _ignored_debug) note += " " + t;
            _out.notes.push_back(note);
        }
        // An empty path covers both a missing --screenshot and one given without a value, so shot
        // times never remain without a path to write to.
        if (o.screenshot.empty()) {
            if (!o.shot_times.empty()) warn("--shot-times ohne --screenshot ignoriert");
            o.shot_times.clear();
            return;
        }
        // Also reached when each item was malformed: "--screenshot=a.png --shot-times=x" warns
        // about x and leaves the single time 3.0.
        if (o.shot_times.empty()) o.shot_times.push_back(DEFAULT_SHOT_TIME);
        // Shots are taken, and numbered, in the order of their times.
        std::sort(o.shot_times.begin(), o.shot_times.end());
    }

private:
    bool take_every_build(const Arg& a) {
        Options& o = _out.options;
        if (a.key == "headless" || a.key == "mobile-sim") {
            // A value is refused whatever it says: "--headless=false" draws a warning and leaves
            // the flag as it was, rather than switching it on.
            if (a.has_value) {
                warn("Startoption --" + std::string(a.key) + " erwartet keinen Wert, ignoriert: " +
                     std::string(a.text));
                return true;
            }
            (a.key == "headless" ? o.headless : o.mobile_sim) = true;
            return true;
        }
        if (a.key == "res") {
            // "--res" and "--res=" both arrive here; a directory from an earlier --res stays in
            // force.
            if (a.value.empty()) {
                warn("Startoption --res= braucht einen Ordner, ignoriert: " + std::string(a.text));
            } else {
                o.res_dir = std::string(a.value);
            }
            return true;
        }
        return false;
    }

    // Expects a known debug key in a run that reads them; take() has checked both. A malformed
    // number or empty path leaves its field alone, so "--fixed-dt=0.1 --fixed-dt=x" keeps 0.1.
    void take_debug(const Arg& a) {
        Options& o = _out.options;
        if (a.key == "fixed-dt") {
            double d = 0.0;
            // parse_number lets only finite numbers through, so "inf" and "nan" are warned about
            // as well.
            if (parse_number(a.value, d) && d > 0.0) {
                o.fixed_dt = d;
            } else {
                warn("Startoption ignoriert, keine Zahl größer als 0: " + std::string(a.text));
            }
        } else if (a.key == "quit-after") {
            double d = 0.0;
            if (parse_number(a.value, d) && d >= 0.0) {
                o.quit_after = d;
            } else {
                warn("Startoption ignoriert, keine Zahl ab 0: " + std::string(a.text));
            }
        } else if (a.key == "screenshot") {
            if (a.value.empty()) {
                warn("Startoption --screenshot= braucht einen Dateipfad, ignoriert: " + std::string(a.text));
            } else {
                o.screenshot = std::string(a.value);
            }
        } else if (a.key == "shot-times") {
            take_shot_times(a);
        } else {
            // A bare flag gets an entry too, which is how has_debug_arg() tells it from an absent
            // one.
            o.debug_args[std::string(a.key)] = std::string(a.value);
        }
    }

    // Bad items are dropped one by one and the good ones kept in the order given: "2,x,0.5" warns
    // about x and stores {2, 0.5}, which finish() sorts.
    void take_shot_times(const Arg& a) {
        std::vector<double> times;
        std::string_view rest = a.value;
        while (true) {
            const auto comma = rest.find(',');
            // For the last item comma is npos and substr takes all that is left. An empty item is
            // no number, so "1,," gives one time and two warnings.
            const std::string_view item = rest.substr(0, comma);
            double t = 0.0;
            if (parse_number(item, t) && t >= 0.0) {
                times.push_back(t);
            } else {
                warn("Aufnahmezeit ignoriert, keine Zahl ab 0: \"" + std::string(item) + "\" in " +
                     std::string(a.text));
            }
            // Must come before remove_prefix: npos + 1 wraps to 0, so nothing would be removed and
            // the loop would never end.
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        // A repeated --shot-times replaces the earlier one, as any repeated option does.
        _out.options.shot_times = std::move(times);
    }

    void warn(std::string text) { _out.warnings.push_back(std::move(text)); }

    bool _debug;
    ParsedOptions& _out;
    std::vector<std::string> _ignored_debug;
};

}  // namespace

// The fallback stands in only for a missing key; a flag given without a value returns its stored
// empty text.
std::string Options::debug_arg(std::string_view key, std::string_view fallback) const {
    auto it = debug_args.find(key);
    return it != debug_args.end() ? it->second : std::string(fallback);
}

ParsedOptions parse_options(const std::vector<std::string>& args, bool debug_options_enabled) {
    ParsedOptions out;
    Parser p(debug_options_enabled, out);
    for (const auto& a : args) p.take(a);
    p.finish();
    return out;
}

std::vector<std::string> args_of(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        // A std::string must not be built from a null pointer, so such entries are skipped.
        if (argv[i] != nullptr) args.emplace_back(argv[i]);
    }
    return args;
}

std::string shot_path(const std::string& path, int number, int count) {
    if (count <= 1) return path;
    // The match is case-sensitive: shot 2 of 3 turns "a.png" into "a_2.png", but "a.PNG" into
    // "a.PNG_2".
    const auto dot = path.rfind(".png");
    std::string result = path.substr(0, dot);
    result += '_';
    result += std::to_string(number);
    if (dot != std::string::npos) result += path.substr(dot);
    return result;
}

}  // namespace fellnest
