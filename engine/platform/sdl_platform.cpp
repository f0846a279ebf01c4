#include "engine/platform/sdl_platform.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl_events.h"
#include "engine/platform/system.h"

#if defined(__SANITIZE_ADDRESS__)
#define FELLNEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FELLNEST_ASAN 1
#endif
#endif
#if defined(FELLNEST_ASAN) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace fellnest {

namespace {

// Mesa keeps some driver state in globals that it never frees. That is fine while the driver is
// loaded, but SDL_Quit unloads it, and the leak checker then sees the state as lost memory in
// an unknown module. Sanitizer builds keep every loaded library mapped to the end of the
// process, so leak reports point only at memory that is really lost.
void keep_gl_driver_loaded() {
#if defined(FELLNEST_ASAN) && defined(__linux__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
#endif
}

std::string sdl_error(const char* what) {
    std::string text = what;
    const char* detail = SDL_GetError();
    if (detail != nullptr && detail[0] != '\0') {
        text += ": ";
        text += detail;
    }
    return text;
}

void request_context() {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    if (system_is_mobile()) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        // macOS gives a core context only when it is also forward compatible.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    }
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::create(const WindowConfig& config, std::string& error) {
    // The system's back button must reach the game as a key instead of ending the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = sdl_error("SDL konnte nicht gestartet werden");
        SDL_Quit();
        return nullptr;
    }
    // From here on the destructor undoes whatever was set up, also on a failed start.
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    p->_mobile_sim = config.mobile_sim;
    p->_translator = std::make_unique<SdlEventTranslator>();

    request_context();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    p->_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
    if (p->_window == nullptr) {
        error = sdl_error("Das Fenster konnte nicht geöffnet werden");
        return nullptr;
    }
    p->_context = SDL_GL_CreateContext(p->_window);
    if (p->_context == nullptr) {
        error = sdl_error("Kein OpenGL-Kontext");
        return nullptr;
    }
    const int need = system_is_mobile() ? 30 : 33;
    if (epoxy_gl_version() < need) {
        error = "OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + " ist zu alt (gebraucht: " +
                std::to_string(need / 10) + "." + std::to_string(need % 10) + ")";
        return nullptr;
    }
    keep_gl_driver_loaded();
    p->set_vsync(config.vsync);
    return p;
}

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
    if (_haptic != nullptr) SDL_HapticClose(static_cast<SDL_Haptic*>(_haptic));
    if (_context != nullptr) SDL_GL_DeleteContext(_context);
    if (_window != nullptr) SDL_DestroyWindow(_window);
    SDL_Quit();
}

void SdlPlatform::poll_events(std::vector<Event>& out) {
    int points_w = 0, points_h = 0;
    SDL_GetWindowSize(_window, &points_w, &points_h);
    const Size pixels = drawable_size();
    if (points_w > 0 && points_h > 0 && pixels.width > 0 && pixels.height > 0) {
        _translator->pixels_per_point_x = static_cast<float>(pixels.width) / static_cast<float>(points_w);
        _translator->pixels_per_point_y = static_cast<float>(pixels.height) / static_cast<float>(points_h);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (auto ev = _translator->translate(e)) out.push_back(*ev);
    }
}

void SdlPlatform::present() { SDL_GL_SwapWindow(_window); }

Size SdlPlatform::drawable_size() const {
    Size s;
    SDL_GL_GetDrawableSize(_window, &s.width, &s.height);
    return s;
}

bool SdlPlatform::set_vsync(bool on) {
    // Drivers may refuse either way; what counts is what is in effect afterwards.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
    _vsync = SDL_GL_GetSwapInterval() != 0;
    return _vsync;
}

double SdlPlatform::now() const { return monotonic_seconds(); }
void SdlPlatform::sleep(double seconds) { sleep_seconds(seconds); }
bool SdlPlatform::is_mobile() const { return _mobile_sim || system_is_mobile(); }
std::string SdlPlatform::pref_path() const { return system_pref_path(); }
std::vector<Locale> SdlPlatform::preferred_locales() const { return system_preferred_locales(); }

void SdlPlatform::vibrate(double seconds, float strength) {
    // A desktop's game pad may rumble too, but a purring cat is felt only in the hand that holds
    // the phone.
    if (!system_is_mobile()) return;
    if (!_haptic_tried) {
        _haptic_tried = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
            SDL_Haptic* haptic = SDL_HapticOpen(0);
            if (haptic != nullptr && SDL_HapticRumbleInit(haptic) == 0) {
                _haptic = haptic;
            } else if (haptic != nullptr) {
                SDL_HapticClose(haptic);
            }
        }
    }
    if (_haptic == nullptr || !(seconds > 0.0)) return;
    const auto ms = static_cast<Uint32>(std::lround(std::min(seconds, 10.0) * 1000.0));
    SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(_haptic), std::clamp(strength, 0.0f, 1.0f), ms);
}

void SdlPlatform::set_cursor_visible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void SdlPlatform::set_text_input(bool on) {
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace fellnest
