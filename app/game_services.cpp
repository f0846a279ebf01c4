#include "app/game_services.h"

#include "app/main_loop.h"

namespace fellnest {

GameServices::GameServices(const Options& options, const std::vector<std::string>& args,
                           const Log& log, ServicePaths paths)
    : _options(options),
      _args(args),
      _log(log),
      _paths(std::move(paths)),
      _clock(log),
      _saves(_clock, _files, log, _paths.user_dir) {}

void GameServices::start() {
    _saves.start(is_script_run(_args, _paths.res_dir));
    _autosave = _tree.create_repeating_timer(SaveManager::AUTOSAVE_SECONDS,
                                             [this] { _saves.save_home(false); });
}

void GameServices::wire(MainLoop& loop) {
    LoopHooks& hooks = loop.hooks();
    hooks.on_frame = [this](double dt) { _tree.process(dt); };
    hooks.on_close_request = [this] { _saves.save_home(true); };
    hooks.on_pause = [this] { _saves.save_home(true); };
    hooks.on_key = [this](const KeyEvent& key) {
        // The clock offset is a developer's tool: a player's build never moves time.
        if (_options.debug_options && key.key == Key::F2 && key.pressed && !key.repeat) {
            _clock.add_debug_hour();
        }
    };
}

void GameServices::shut_down() { _saves.save_home(false); }

}  // namespace fellnest
