#include "app/main_loop.h"

#include <algorithm>

namespace fellnest {

namespace {

// Game time is a sum of frame times; 30 frames of 0.1 s add up to 2.9999999999999996, and the
// shot at 3.0 must still be taken on the 30th frame.
constexpr double TIME_EPSILON = 1e-9;

// How long a paused (backgrounded) app sleeps between looks at its events.
constexpr double PAUSED_POLL = 0.05;

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

MainLoop::MainLoop(std::unique_ptr<Platform> platform, std::unique_ptr<Renderer> renderer,
                   const Options& options, const Log& log)
    : _log(log), _platform(std::move(platform)), _renderer(std::move(renderer)) {
    _fixed_dt = options.fixed_dt;
    _quit_after = options.quit_after;
    if (!options.screenshot.empty()) {
        _shot_path = options.screenshot;
        _shot_times = options.shot_times.empty() ? std::vector<double>{DEFAULT_SHOT_TIME} : options.shot_times;
        std::sort(_shot_times.begin(), _shot_times.end());
        if (!_renderer->draws()) {
            _shots_skipped = true;
            _log.warning(format_text("Ohne Fenster wird nichts gezeichnet, die Bildschirmfotos entfallen: %s",
                                     _shot_path));
        }
    }
}

void MainLoop::request_quit(int exit_code) {
    _running = false;
    _exit_code = exit_code;
}

int MainLoop::run() {
    _running = true;
    _exit_code = 0;
    while (_running) {
        _events.clear();
        _platform->poll_events(_events);
        for (const Event& e : _events) {
            dispatch(e);
            if (!_running) break;
        }
        if (!_running) break;
        if (_paused) {
            _platform->sleep(PAUSED_POLL);
            continue;
        }

        // Measured after the events, so a resume that just reset the pacer gives 0.
        const double measured = std::min(_pacer.begin_frame(_platform->now()), MAX_FRAME_DT);
        const double dt = _fixed_dt ? *_fixed_dt : measured;
        ++_frames;
        // With a fixed frame time the product is exact where a running sum drifts.
        _game_time = _fixed_dt ? *_fixed_dt * static_cast<double>(_frames) : _game_time + dt;
        if (_hooks.on_frame) _hooks.on_frame(dt);
        if (!_running) break;

        const Size size = _platform->drawable_size();
        _renderer->begin_frame(size.width, size.height);
        if (_hooks.on_render) _hooks.on_render(*_renderer);
        _renderer->end_frame();
        // The frame is read before present(): afterwards the back buffer is undefined.
        take_due_shots();
        _platform->present();

        if (!_shot_times.empty() && _next_shot >= _shot_times.size()) {
            request_quit(_exit_code);
        }
        if (_quit_after && _game_time + TIME_EPSILON >= *_quit_after) request_quit(_exit_code);
        if (!_running) break;

        // A fixed frame time decouples the game from the clock: such runs go as fast as they
        // can (vertical sync still applies where the driver enforces it).
        if (!_fixed_dt) _platform->sleep(_pacer.wait_time(_platform->now()));
    }
    // However the run ended, a screenshot that was asked for and not written is a failure.
    return (_shot_failed && _exit_code == 0) ? 1 : _exit_code;
}

void MainLoop::dispatch(const Event& e) {
    std::visit(Overloaded{
                   [&](const CloseRequested&) {
                       if (_hooks.on_close_request) _hooks.on_close_request();
                       request_quit(_exit_code);
                   },
                   [&](const AppPaused&) {
                       if (_paused) return;
                       _paused = true;
                       if (_hooks.on_pause) _hooks.on_pause();
                   },
                   [&](const AppResumed&) {
                       if (!_paused) return;
                       _paused = false;
                       // The time in the background is not a frame time.
                       _pacer.reset();
                       if (_hooks.on_resume) _hooks.on_resume();
                   },
                   [&](const FocusChanged& f) {
                       if (_hooks.on_focus) _hooks.on_focus(f.focused);
                   },
                   [&](const KeyEvent& k) {
                       if (_hooks.on_key) _hooks.on_key(k);
                   },
                   [&](const auto&) {
                       if (_hooks.on_input) _hooks.on_input(e);
                   },
               },
               e);
}

void MainLoop::take_due_shots() {
    const int count = static_cast<int>(_shot_times.size());
    while (_next_shot < _shot_times.size() && _shot_times[_next_shot] <= _game_time + TIME_EPSILON) {
        const int number = static_cast<int>(++_next_shot);
        if (_shots_skipped) continue;
        const std::string path = shot_path(_shot_path, number, count);
        Image image;
        std::string error;
        if (!_renderer->read_frame(image)) {
            error = "das Bild konnte nicht gelesen werden";
        } else if (write_png(image, path, error)) {
            continue;
        }
        _shot_failed = true;
        _log.error(format_text("Bildschirmfoto %s nicht geschrieben: %s", path, error));
    }
}

}  // namespace fellnest
