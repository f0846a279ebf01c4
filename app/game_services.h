// The game's services, created once in their documented order and handed to whoever needs them.
// Nothing here is global: tests build their own GameServices on a temporary user folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/scene/scene_tree.h"
#include "game/services/game_clock.h"
#include "game/services/save_manager.h"

namespace fellnest {

class MainLoop;

struct ServicePaths {
    std::filesystem::path res_dir;
    std::filesystem::path user_dir;
};

class GameServices {
public:
    GameServices(const Options& options, const std::vector<std::string>& args, const Log& log,
                 ServicePaths paths);
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // Loads the save (or starts a fresh home), which writes it once, and starts the autosave.
    void start();
    // Plugs the services into the loop's frame, key, close and pause hooks.
    void wire(MainLoop& loop);
    // The last word before the process ends: an unforced save, skipped when nothing changed.
    void shut_down();

    const Options& options() const { return _options; }
    const Log& log() const { return _log; }
    const ServicePaths& paths() const { return _paths; }
    FileSystem& files() { return _files; }
    SceneTree& tree() { return _tree; }
    GameClock& clock() { return _clock; }
    SaveManager& saves() { return _saves; }

private:
    const Options& _options;
    std::vector<std::string> _args;
    const Log& _log;
    ServicePaths _paths;
    RealFileSystem _files;
    SceneTree _tree;
    GameClock _clock;
    SaveManager _saves;
    Timer _autosave;
};

}  // namespace fellnest
