/*
 * Tells what kind of system the game runs on, where it may keep its data and which locales the
 * user prefers, and offers a clock and a sleep, all as free functions that keep no state of their
 * own between calls.
 */
#include "engine/platform/system.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace fellnest {

bool system_is_mobile() {
    const char* name = SDL_GetPlatform();
    return std::strcmp(name, "Android") == 0 || std::strcmp(name, "iOS") == 0;
}

std::string system_pref_path() {
    // An empty organisation keeps the folder at the top level: ~/.local/share/fellnest/.
    char* path = SDL_GetPrefPath("", APP_FOLDER);
    if (path == nullptr) return {};
    std::string result(path);
    SDL_free(path);
    return result;
}

std::vector<Locale> system_preferred_locales() {
    std::vector<Locale> result;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (list == nullptr) return result;
    for (const SDL_Locale* l = list; l->language != nullptr; ++l) {
        Locale loc{l->language, l->country != nullptr ? l->country : ""};
        // Systems name the same locale in several variables (LANG and LANGUAGE); once is enough.
        const bool seen = std::any_of(result.begin(), result.end(), [&](const Locale& r) {
            return r.language == loc.language && r.country == loc.country;
        });
        // SDL lists the most preferred locale first and appending keeps that order: de_DE, en_US,
        // de_DE becomes de_DE, en_US.
        if (!seen) result.push_back(std::move(loc));
    }
    SDL_free(list);
    return result;
}

double monotonic_seconds() {
    using clock = std::chrono::steady_clock;
    // Counted from the steady clock's own starting point, so only the difference between two
    // readings means something.
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

void sleep_seconds(double seconds) {
    // Zero, negative and NaN durations return at once.
    if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace fellnest
