// The platform of a headless run: no window, no GL, no events from the system. Events can be
// queued by hand, so a test or a scripted run can ask the game to close or pause.
#pragma once

#include <vector>

#include "engine/platform/platform.h"

namespace fellnest {

class NullPlatform final : public Platform {
public:
    explicit NullPlatform(bool mobile_sim = false) : _mobile_sim(mobile_sim) {}

    // Delivered by the next poll_events.
    void push_event(Event e) { _queue.push_back(e); }

    bool has_gl() const override { return false; }
    void poll_events(std::vector<Event>& out) override;
    void present() override {}
    Size drawable_size() const override { return {}; }
    bool set_vsync(bool) override { return false; }
    bool vsync() const override { return false; }
    double now() const override;
    void sleep(double seconds) override;
    bool is_mobile() const override;
    std::string pref_path() const override;
    std::vector<Locale> preferred_locales() const override;
    // There is no keyboard to show; whether typed text was asked for is kept for scripted runs.
    void set_text_input(bool on) override { _text_input = on; }
    bool text_input() const { return _text_input; }

private:
    bool _mobile_sim;
    bool _text_input = false;
    std::vector<Event> _queue;
};

}  // namespace fellnest
