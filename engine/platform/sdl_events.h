// SDL's events translated into the platform's. Only SdlPlatform and its tests include this
// header, since it brings in SDL.
#pragma once

#include <SDL.h>

#include <array>
#include <functional>
#include <optional>

#include "engine/platform/events.h"

namespace fellnest {

Key key_from_sdl(SDL_Keycode code);
std::uint16_t modifiers_from_sdl(Uint16 mod);
// SDL's kind of a touch device; a touch screen while SDL's video (which keeps the touch
// devices) is not running, since asking then would crash.
SDL_TouchDeviceType sdl_touch_device_type(SDL_TouchID device);

class SdlEventTranslator {
public:
    // The game's event for `e`, or nothing for events the game does not use.
    std::optional<Event> translate(const SDL_Event& e);

    // What kind of device a touch comes from: SDL's own answer unless a test gives another.
    std::function<SDL_TouchDeviceType(SDL_TouchID)> device_type = sdl_touch_device_type;

    // Drawable pixels per window point, across and down. SDL gives mouse positions in points,
    // while the picture, the interface and picking work in the drawable's pixels; on a
    // high-density screen the two differ, so mouse positions and motions are scaled by this.
    float pixels_per_point_x = 1.0f;
    float pixels_per_point_y = 1.0f;

private:
    // A trackpad's fingers are not points on the screen: they become magnify gestures when two
    // of them move, and are not passed on as touches.
    std::optional<Event> _trackpad(const SDL_TouchFingerEvent& f, Uint32 type);
    struct Finger {
        SDL_FingerID id = 0;
        float x = 0.0f, y = 0.0f;
    };
    std::array<Finger, 10> _pad{};  // the fingers down, in the order they went down
    std::size_t _pad_count = 0;

    // Phones announce going to the background twice (will and did) and coming back twice; the
    // game hears one AppPaused and one AppResumed.
    bool _in_background = false;
};

}  // namespace fellnest
