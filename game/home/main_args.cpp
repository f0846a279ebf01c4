/*
 * Turns the command line's debug arguments into one MainArgs, key by key. Each value is checked
 * before it is stored: a value that fails leaves its field at the default and adds one German
 * warning, so a bad option does not stop the others from being read. Options without a value count
 * by their presence alone. The checks lean on the room table, the cat states and DebugTouch, so a
 * name accepted here is one those tables know.
 */
#include "game/home/main_args.h"

#include <cctype>
#include <cmath>
#include <string_view>

#include "base/value.h"
#include "game/cat/cat_state.h"
#include "game/home/debug_touch.h"
#include "game/home/rooms.h"

namespace fellnest {

namespace {

// Writes `out` only after all three numbers have parsed, so a failed call leaves it untouched.
bool read_point(std::string_view text, glm::vec3& out) {
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        const auto comma = text.find(',');
        // The first two numbers must be followed by a comma and the third must not: "1,2" fails at
        // i = 1, "1,2,3,4" at i = 2.
        if ((i < 2) == (comma == std::string_view::npos)) return false;
        double d = 0.0;
        // In the last round comma is npos, so substr takes all the remaining text.
        if (!parse_number(text.substr(0, comma), d) || !std::isfinite(d)) return false;
        xyz[i] = static_cast<float>(d);
        if (i < 2) text.remove_prefix(comma + 1);
    }
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
}

}  // namespace

MainArgs read_main_args(const std::map<std::string, std::string, std::less<>>& debug_args,
                        std::vector<std::string>& warnings) {
    MainArgs a;
    a.given = !debug_args.empty();
    // Only the key is looked up for a flag, so any value given with it still switches it on.
    a.menu = debug_args.count("menu") > 0;
    a.family = debug_args.count("family") > 0;
    a.diary = debug_args.count("diary") > 0;
    a.room_picker = debug_args.count("room-picker") > 0;
    if (auto it = debug_args.find("room"); it != debug_args.end()) {
        if (find_room(it->second) != nullptr) {
            a.room = it->second;
        } else {
            warnings.push_back("Startoption --room= ignoriert, kein Zimmer: \"" + it->second + "\"");
        }
    }
    if (auto it = debug_args.find("look"); it != debug_args.end()) {
        glm::vec3 p;
        if (read_point(it->second, p)) {
            a.look = p;
        } else {
            warnings.push_back("Startoption --look= ignoriert, erwartet X,Y,Z: \"" + it->second + "\"");
        }
    }
    if (auto it = debug_args.find("fov"); it != debug_args.end()) {
        double d = 0.0;
        // NaN fails both comparisons, so the range test also keeps out what is not finite.
        if (parse_number(it->second, d) && d >= 1.0 && d <= 179.0) {
            a.fov = static_cast<float>(d);
        } else {
            warnings.push_back("Startoption --fov= ignoriert, erwartet Grad von 1 bis 179: \"" + it->second + "\"");
        }
    }
    if (auto it = debug_args.find("hour"); it != debug_args.end()) {
        double d = 0.0;
        if (parse_number(it->second, d) && d >= 0.0 && d <= 24.0) {
            a.hour = d;
        } else {
            warnings.push_back("Startoption --hour= ignoriert, erwartet eine Stunde von 0 bis 24: \"" +
                               it->second + "\"");
        }
    }
    a.awake = debug_args.count("awake") > 0;
    if (auto it = debug_args.find("pose"); it != debug_args.end()) {
        std::string upper = it->second;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which plain char can hold for non-ASCII bytes.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (find_cat_state(upper)) {
            // The text is kept as typed; upper served only for the lookup, so readers of pose must
            // ignore case themselves.
            a.pose = it->second;
        } else {
            warnings.push_back("Startoption --pose= ignoriert, kein Zustand: \"" + it->second + "\"");
        }
    }
    if (auto it = debug_args.find("yaw"); it != debug_args.end()) {
        double d = 0.0;
        // Any angle is accepted, so without a range test infinity and NaN have to be refused
        // explicitly.
        if (parse_number(it->second, d) && std::isfinite(d)) {
            a.yaw = static_cast<float>(d);
        } else {
            warnings.push_back("Startoption --yaw= ignoriert, erwartet Grad: \"" + it->second + "\"");
        }
    }
    if (auto it = debug_args.find("do"); it != debug_args.end()) {
        // Only emptiness is checked here; an unknown behaviour name passes without a warning.
        if (!it->second.empty()) {
            a.do_action = it->second;
        } else {
            warnings.push_back("Startoption --do= ignoriert, ohne Verhalten");
        }
    }
    if (auto it = debug_args.find("touch"); it != debug_args.end()) {
        if (DebugTouch::knows(it->second)) {
            a.touch = it->second;
        } else {
            warnings.push_back("Startoption --touch= ignoriert, keine Zone zum Streicheln: \"" + it->second + "\"");
        }
    }
    return a;
}

}  // namespace fellnest
