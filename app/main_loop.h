// The one loop the game runs on. Each frame it polls the platform's events and hands them to the
// hooks, advances the game by the frame time, draws, takes the screenshots that are due, shows
// the frame and sleeps to the frame-rate cap. The game plugs in through LoopHooks; the loop
// knows nothing of scenes or saves.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/io/log.h"
#include "engine/platform/events.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"

namespace fellnest {

// Every hook may be left empty.
struct LoopHooks {
    // Once per frame with the frame time in seconds (0 on the first frame).
    std::function<void(double dt)> on_frame;
    // Between begin_frame and end_frame of the renderer, after on_frame.
    std::function<void(Renderer&)> on_render;
    // The window is closing or the system ends the app: the last chance to save. The loop ends
    // right after it returns; no further frame runs.
    std::function<void()> on_close_request;
    // The app goes to the background; frames stop until on_resume.
    std::function<void()> on_pause;
    std::function<void()> on_resume;
    std::function<void(bool focused)> on_focus;
    std::function<void(const KeyEvent&)> on_key;
    // Mouse, wheel, touch and window-size events.
    std::function<void(const Event&)> on_input;
};

// A long stall (a debugger, a dragged window, a suspended laptop) counts as one frame of this
// length, so timers and motions do not leap. Real time catch-up is the game clock's business.
constexpr double MAX_FRAME_DT = 0.25;
constexpr int DEFAULT_FPS_CAP = 60;

class MainLoop {
public:
    // Takes the screenshot, fixed frame time and quit settings from `options`. `log` must
    // outlive the loop.
    MainLoop(std::unique_ptr<Platform> platform, std::unique_ptr<Renderer> renderer,
             const Options& options, const Log& log);

    void set_hooks(LoopHooks hooks) { _hooks = std::move(hooks); }
    LoopHooks& hooks() { return _hooks; }

    // Runs until a close request, quit-after, the last screenshot or request_quit; returns the
    // process exit code: 0, or 1 when a screenshot could not be written.
    int run();
    // Ends the loop after the current frame.
    void request_quit(int exit_code = 0);

    // 0 (or less) removes the cap. Ignored for the sleeping when frames have a fixed time.
    void set_fps_cap(int fps) { _pacer.set_fps_cap(fps); }
    int fps_cap() const { return _pacer.fps_cap(); }

    Platform& platform() { return *_platform; }
    Renderer& renderer() { return *_renderer; }
    // Seconds of game time since start (the sum of the frame times).
    double game_time() const { return _game_time; }
    std::int64_t frame_count() const { return _frames; }
    bool paused() const { return _paused; }

private:
    void dispatch(const Event& e);
    void take_due_shots();

    const Log& _log;
    std::unique_ptr<Platform> _platform;
    std::unique_ptr<Renderer> _renderer;  // declared after the platform: goes before the context
    LoopHooks _hooks;
    FramePacer _pacer{DEFAULT_FPS_CAP};

    std::optional<double> _fixed_dt;
    std::optional<double> _quit_after;
    std::string _shot_path;
    std::vector<double> _shot_times;
    std::size_t _next_shot = 0;
    bool _shots_skipped = false;  // no renderer to take them with
    bool _shot_failed = false;

    std::vector<Event> _events;
    double _game_time = 0.0;
    std::int64_t _frames = 0;
    bool _paused = false;
    bool _running = false;
    int _exit_code = 0;
};

}  // namespace fellnest
