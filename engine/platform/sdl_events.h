// SDL's events translated into the platform's. Only SdlPlatform and its tests include this
// header, since it brings in SDL.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/platform/events.h"

namespace fellnest {

Key key_from_sdl(SDL_Keycode code);
std::uint16_t modifiers_from_sdl(Uint16 mod);

class SdlEventTranslator {
public:
    // The game's event for `e`, or nothing for events the game does not use.
    std::optional<Event> translate(const SDL_Event& e);

private:
    // Phones announce going to the background twice (will and did) and coming back twice; the
    // game hears one AppPaused and one AppResumed.
    bool _in_background = false;
};

}  // namespace fellnest
