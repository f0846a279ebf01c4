/*
 * Translates SDL events into the engine's own Event types, one at a time; what the game has no use
 * for gives nothing. Most cases only convert fields, but two keep state between calls: whether the
 * app is in the background, and which fingers rest on a trackpad. Events must therefore come in
 * the order SDL sent them. Finger events split by device: those of a trackpad go to _trackpad(),
 * which turns them into pinch factors, and the others become touches.
 */
#include "engine/platform/sdl_events.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fellnest {

Key key_from_sdl(SDL_Keycode code) {
    switch (code) {
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_AC_BACK: return Key::Back;
        default: break;
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        // Both sides number F1 to F12 without gaps, so the distance carries over: F5 lies 4 after
        // F1 and becomes 0x104.
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    }
    // SDL's keycodes for printable keys are their (lower-case) characters.
    if (code > 32 && code < 127) return key_for_char(static_cast<char>(code));
    return Key::Unknown;
}

// SDL's masks cover the left and the right key together, so either one sets the bit.
std::uint16_t modifiers_from_sdl(Uint16 mod) {
    std::uint16_t m = 0;
    if (mod & KMOD_SHIFT) m |= MOD_SHIFT;
    if (mod & KMOD_CTRL) m |= MOD_CTRL;
    if (mod & KMOD_ALT) m |= MOD_ALT;
    if (mod & KMOD_GUI) m |= MOD_GUI;
    return m;
}

SDL_TouchDeviceType sdl_touch_device_type(SDL_TouchID device) {
    // Without SDL's video part there is no device to ask about; the answer "direct" makes
    // translate() treat the fingers as touches.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return SDL_TOUCH_DEVICE_DIRECT;
    return SDL_GetTouchDeviceType(device);
}

std::optional<Event> SdlEventTranslator::_trackpad(const SDL_TouchFingerEvent& f, Uint32 type) {
    const auto begin = _pad.begin();
    // Only the first _pad_count slots are in use; what lies behind them is left over from lifted
    // fingers.
    const auto end = begin + static_cast<std::ptrdiff_t>(_pad_count);
    const auto it = std::find_if(begin, end, [&](const Finger& p) { return p.id == f.fingerId; });
    if (type == SDL_FINGERDOWN) {
        // A finger that finds no free slot is not tracked, and its later movement and lifting end
        // at the check below.
        if (it == end && _pad_count < _pad.size()) _pad[_pad_count++] = Finger{f.fingerId, f.x, f.y};
        return std::nullopt;
    }
    if (it == end) return std::nullopt;
    if (type == SDL_FINGERUP) {
        // Closes the gap and keeps the order in which the fingers went down. If the first of three
        // lifts, the second and third become the measured pair.
        std::move(it + 1, end, it);
        --_pad_count;
        return std::nullopt;
    }
    // The span between the two fingers that went down first.
    auto span = [this] {
        return _pad_count < 2 ? 0.0f : std::hypot(_pad[1].x - _pad[0].x, _pad[1].y - _pad[0].y);
    };
    // Must be taken before the finger's new position is stored, or both spans would be equal.
    // Fingers 0.20 apart that move to 0.25 give a factor of 1.25; a single finger has span 0 and
    // yields nothing.
    const float before = span();
    it->x = f.x;
    it->y = f.y;
    const float after = span();
    // Fingers on top of each other give a ratio that means nothing.
    constexpr float TINY = 1e-4f;
    if (before < TINY || after < TINY) return std::nullopt;
    return MagnifyGesture{after / before};
}

std::optional<Event> SdlEventTranslator::translate(const SDL_Event& e) {
    switch (e.type) {
        // SDL_QUIT follows the close of the last window, so the window's own close event is
        // not passed on as well. A system that terminates the app gets the same chance to save.
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return CloseRequested{};
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            // SDL announces the change twice, before and after it happens. The flag lets only the
            // first through, so the game pauses once; the way back works alike.
            if (_in_background) return std::nullopt;
            _in_background = true;
            return AppPaused{};
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            if (!_in_background) return std::nullopt;
            _in_background = false;
            return AppResumed{};
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: return FocusChanged{true};
                case SDL_WINDOWEVENT_FOCUS_LOST: return FocusChanged{false};
                // SDL sends this for every change of size, whether by the user or by the program,
                // so SDL_WINDOWEVENT_RESIZED is left to the default.
                case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowResized{e.window.data1, e.window.data2};
                default: return std::nullopt;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyEvent k;
            k.key = key_from_sdl(e.key.keysym.sym);
            k.pressed = e.type == SDL_KEYDOWN;
            // A release is never marked as a repeat, whatever SDL's field holds.
            k.repeat = k.pressed && e.key.repeat != 0;
            k.modifiers = modifiers_from_sdl(e.key.keysym.mod);
            return k;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            MouseButtonEvent m;
            m.button = e.button.button;
            m.pressed = e.type == SDL_MOUSEBUTTONDOWN;
            // SDL counts in window points, which are scaled here to pixels: at a factor of 2,
            // (100, 50) becomes (200, 100). Motion below scales its deltas the same way.
            m.x = static_cast<float>(e.button.x) * pixels_per_point_x;
            m.y = static_cast<float>(e.button.y) * pixels_per_point_y;
            m.clicks = e.button.clicks;
            m.from_touch = e.button.which == SDL_TOUCH_MOUSEID;
            return m;
        }
        case SDL_MOUSEMOTION: {
            MouseMotionEvent m;
            m.x = static_cast<float>(e.motion.x) * pixels_per_point_x;
            m.y = static_cast<float>(e.motion.y) * pixels_per_point_y;
            m.dx = static_cast<float>(e.motion.xrel) * pixels_per_point_x;
            m.dy = static_cast<float>(e.motion.yrel) * pixels_per_point_y;
            // SDL's mask already has bit (button - 1) set for each held button, so it is taken as
            // it is.
            m.buttons = e.motion.state;
            m.from_touch = e.motion.which == SDL_TOUCH_MOUSEID;
            return m;
        }
        case SDL_MOUSEWHEEL: {
            MouseWheelEvent w;
            // With reversed ("natural") scrolling SDL hands over the values with the opposite
            // sign; -1.5 becomes 1.5, so positive still means away from the user.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            w.dx = e.wheel.preciseX * flip;
            w.dy = e.wheel.preciseY * flip;
            return w;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // An unset device_type counts as a touch screen, so the translator also works without
            // asking SDL.
            const SDL_TouchDeviceType kind = device_type ? device_type(e.tfinger.touchId) : SDL_TOUCH_DEVICE_DIRECT;
            if (kind == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || kind == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) {
                return _trackpad(e.tfinger, e.type);
            }
            TouchEvent t;
            t.phase = e.type == SDL_FINGERDOWN   ? TouchEvent::Phase::Down
                      : e.type == SDL_FINGERUP   ? TouchEvent::Phase::Up
                                                 : TouchEvent::Phase::Move;
            t.finger = static_cast<std::int64_t>(e.tfinger.fingerId);
            // Finger positions are already fractions of the window, so the pixel factors do not
            // apply.
            t.x = e.tfinger.x;
            t.y = e.tfinger.y;
            t.dx = e.tfinger.dx;
            t.dy = e.tfinger.dy;
            t.pressure = e.tfinger.pressure;
            return t;
        }
        case SDL_TEXTINPUT: {
            TextInput t;
            // Stops the build if SDL's buffer ever outgrows ours, since the copy takes its full
            // size.
            static_assert(sizeof t.text >= sizeof e.text.text);
            std::memcpy(t.text, e.text.text, sizeof e.text.text);
            // Ends the text even if SDL filled the whole buffer.
            t.text[sizeof t.text - 1] = '\0';
            return t;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace fellnest
