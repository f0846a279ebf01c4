// The platform with a real window: SDL2 with an OpenGL 3.3 core context (OpenGL ES 3.0 on
// phones), loaded through libepoxy. Under SDL_VIDEODRIVER=offscreen it needs no display.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/platform.h"
struct SDL_Window;

namespace fellnest {

class SdlEventTranslator;

struct WindowConfig {
    std::string title = "Fellnest";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool mobile_sim = false;
};

class SdlPlatform final : public Platform {
public:
    // The window with its context made current, or nullptr with the reason in `error`.
    static std::unique_ptr<SdlPlatform> create(const WindowConfig& config, std::string& error);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool has_gl() const override { return true; }
    void poll_events(std::vector<Event>& out) override;
    void present() override;
    Size drawable_size() const override;
    bool set_vsync(bool on) override;
    bool vsync() const override { return _vsync; }
    double now() const override;
    void sleep(double seconds) override;
    bool is_mobile() const override;
    std::string pref_path() const override;
    std::vector<Locale> preferred_locales() const override;
    // Through SDL's haptic rumble on Android and iOS (opened the first time); nothing on desktops.
    void vibrate(double seconds, float strength) override;
    void set_cursor_visible(bool visible) override;
    void set_text_input(bool on) override;

private:
    SdlPlatform();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;  // SDL_GLContext
    bool _vsync = false;
    bool _mobile_sim = false;
    void* _haptic = nullptr;  // SDL_Haptic, once opened
    bool _haptic_tried = false;
    std::unique_ptr<SdlEventTranslator> _translator;
};

}  // namespace fellnest
