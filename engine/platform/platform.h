// The game's view of the operating system: a window with a GL context (or none), the events
// that arrive between frames, a monotonic clock, and the few facts about the system the game
// asks for. Two implementations: SdlPlatform with a real window, NullPlatform for headless runs.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/events.h"

namespace fellnest {

struct Size {
    int width = 0;
    int height = 0;
};

struct Locale {
    std::string language;  // "de", "en", ...
    std::string country;   // "DE", "AT", ... or empty
};

class Platform {
public:
    virtual ~Platform() = default;

    // True when a window with a current GL context exists for the renderer to draw into.
    virtual bool has_gl() const = 0;
    // Appends every event that arrived since the last call, oldest first.
    virtual void poll_events(std::vector<Event>& out) = 0;
    // Shows the frame drawn since the last call; nothing happens without a window.
    virtual void present() = 0;
    // The drawable area in pixels ({0, 0} without a window).
    virtual Size drawable_size() const = 0;
    // Asks for vertical sync; returns whether it is in effect afterwards.
    virtual bool set_vsync(bool on) = 0;
    virtual bool vsync() const = 0;

    // Seconds on a monotonic clock from an arbitrary start; never goes backwards.
    virtual double now() const = 0;
    virtual void sleep(double seconds) = 0;

    // The system reports a phone or tablet, or the game was started with --mobile-sim.
    virtual bool is_mobile() const = 0;
    // The system's writable folder for "fellnest" with a trailing slash, or "" if it has none.
    virtual std::string pref_path() const = 0;
    // The user's languages, most preferred first; empty when the system does not say.
    virtual std::vector<Locale> preferred_locales() const = 0;
    // Buzzes the device for `seconds` at `strength` (0..1) where it has a vibrator (phones and
    // tablets); nothing anywhere else, so callers need not ask first.
    virtual void vibrate(double seconds, float strength) {
        (void)seconds;
        (void)strength;
    }
    // Shows or hides the system's mouse pointer over the window (the petting hand stands in for
    // it); nothing without a window.
    virtual void set_cursor_visible(bool visible) { (void)visible; }
    // Asks for typed text while a text field has the focus: on phones and tablets this brings up
    // the on-screen keyboard, with an input method it opens its window; nothing without a window.
    virtual void set_text_input(bool on) { (void)on; }
};

}  // namespace fellnest
