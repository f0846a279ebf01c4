/*
 * Builds the game's services on shared files, log and paths, loads their data and ties them to the
 * main loop. The calls go in the order start, wire, shut_down, with the loop running before the
 * last. While it runs, each frame drives the scene tree, whose timers trigger the autosave, and
 * then the sound.
 */
#include "app/game_services.h"

#include "app/main_loop.h"
#include "engine/render/gl_renderer.h"

namespace fellnest {

// Members initialise in the header's declaration order, so _files and _tree exist before the
// services that take them; `paths` is moved from, hence _paths below.
GameServices::GameServices(const Options& options, const std::vector<std::string>& args,
                           const Log& log, ServicePaths paths, const Platform& platform)
    : _options(options),
      _args(args),
      _log(log),
      _paths(std::move(paths)),
      _clock(log),
      _saves(_clock, _files, log, _paths.user_dir),
      _loc(platform.preferred_locales()),
      _settings(_loc, _files, log, _paths.user_dir, _tree.timers(), platform.is_mobile()),
      _story(_files, log, _clock, _saves, _paths.res_dir, _loc),
      _sound(options, log, _files, SoundsPaths{_paths.user_dir, _paths.res_dir}),
      _bus(_saves, _clock) {}

void GameServices::start() {
    _saves.start(is_script_run(_args, _paths.res_dir));
    _loc.load_tables(_files, _paths.res_dir, _log);
    _settings.start(_options.debug_arg("lang"));
    _story.start();
    _sound.start(_options);
    // Ticks with _tree.process(), so it stands still while the loop is paused; on_pause saves
    // beforehand.
    _autosave = _tree.create_repeating_timer(SaveManager::AUTOSAVE_SECONDS,
                                             [this] { _saves.save_home(false); });
}

void GameServices::wire(MainLoop& loop) {
    SettingsOutputs outputs;
    outputs.fps_cap = [&loop](int fps) { loop.set_fps_cap(fps); };
    outputs.master_volume_db = [this](double db) { _sound.set_master_volume_db(db); };
    // With any other renderer render_quality stays empty.
    if (auto* gl = dynamic_cast<GlRenderer*>(&loop.renderer())) {
        outputs.render_quality = [gl](double scale, int msaa) { gl->set_render_quality(scale, msaa); };
    }
    _settings.set_outputs(std::move(outputs));
    // Applied once the first frame has run, when everything it reaches exists.
    _tree.call_deferred([this] { _settings.apply(); });

    // These assignments replace earlier hooks, so wire() must precede HomeScene::start() and the
    // performance report, which wrap them.
    LoopHooks& hooks = loop.hooks();
    hooks.on_frame = [this](double dt) {
        _tree.process(dt);
        _sound.update(dt, _tree);
    };
    hooks.on_close_request = [this] {
        _settings.flush();
        _saves.save_home(true);
    };
    hooks.on_pause = [this] {
        _settings.flush();
        _saves.save_home(true);
    };
    hooks.on_key = [this](const KeyEvent& key) {
        // The clock offset is a developer's tool: a player's build never moves time.
        if (_options.debug_options && key.key == Key::F2 && key.pressed && !key.repeat) {
            _clock.add_debug_hour();
        }
    };
}

void GameServices::shut_down() {
    _settings.flush();
    // Covers quits through request_quit(), which never call on_close_request.
    _saves.save_home(false);
    _sound.shut_down();
}

}  // namespace fellnest
