// What the platform reports between frames, as plain data. Nothing here knows SDL, so the game
// and the tests can build and inspect events without a window.
#pragma once

#include <cstdint>
#include <variant>

namespace fellnest {

// Keys by meaning rather than by scan code. Printable keys are their ASCII code (letters in
// lower case), so `Key('f')` or `key_for_char('F')` names the F key.
enum class Key : std::int32_t {
    Unknown = 0,
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,
    F1 = 0x100, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Left, Right, Up, Down,
    Home, End, PageUp, PageDown,
    // The system's back request: the back button of a phone, the browser-back key.
    Back,
};

constexpr Key key_for_char(char c) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return (c > 32 && c < 127) ? static_cast<Key>(c) : Key::Unknown;
}

// Modifier bits of KeyEvent::modifiers.
constexpr std::uint16_t MOD_SHIFT = 1;
constexpr std::uint16_t MOD_CTRL = 2;
constexpr std::uint16_t MOD_ALT = 4;
constexpr std::uint16_t MOD_GUI = 8;

// The window's close button, the system quitting the app, or Ctrl+C in the terminal.
struct CloseRequested {};
// The app is sent to the background (phones); what it does not save now may be lost.
struct AppPaused {};
// Back in the foreground after AppPaused.
struct AppResumed {};
// Keyboard focus, also lost when another window is clicked; the app keeps running.
struct FocusChanged {
    bool focused = false;
};
struct KeyEvent {
    Key key = Key::Unknown;
    bool pressed = false;
    // The press is the keyboard's auto-repeat of a held key, not a new press.
    bool repeat = false;
    std::uint16_t modifiers = 0;
};
// Mouse positions are in window coordinates, y down.
struct MouseButtonEvent {
    int button = 0;  // 1 left, 2 middle, 3 right
    bool pressed = false;
    float x = 0.0f;
    float y = 0.0f;
    int clicks = 1;
    // Synthesised by the system from a touch, which also arrives as a TouchEvent.
    bool from_touch = false;
};
struct MouseMotionEvent {
    float x = 0.0f;
    float y = 0.0f;
    float dx = 0.0f;
    float dy = 0.0f;
    std::uint32_t buttons = 0;  // bit (button - 1) set while that button is held
    bool from_touch = false;
};
struct MouseWheelEvent {
    float dx = 0.0f;
    float dy = 0.0f;  // positive away from the user
};
// Touch positions are normalised to 0..1 over the window, y down.
struct TouchEvent {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Down;
    std::int64_t finger = 0;
    float x = 0.0f;
    float y = 0.0f;
    float dx = 0.0f;
    float dy = 0.0f;
    float pressure = 1.0f;
};
// A trackpad's two-finger pinch: the fingers' span now over their span at the last gesture
// event, so above 1 as they spread. Touch screens send their fingers as TouchEvent instead.
struct MagnifyGesture {
    float factor = 1.0f;
};
// Text typed while text input is on: UTF-8 after the keyboard layout and any input method,
// one character or a few (an input method may commit a word at once), zero-terminated.
struct TextInput {
    char text[32] = {};
};
struct WindowResized {
    int width = 0;
    int height = 0;
};

using Event = std::variant<CloseRequested, AppPaused, AppResumed, FocusChanged, KeyEvent,
                           MouseButtonEvent, MouseMotionEvent, MouseWheelEvent, TouchEvent,
                           MagnifyGesture, TextInput, WindowResized>;

}  // namespace fellnest
