// The game's services, created once in their documented order and handed to whoever needs them.
// Nothing here is global: tests build their own GameServices on a temporary user folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_sound.h"
#include "app/options.h"
#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_tree.h"
#include "game/services/command_bus.h"
#include "game/services/game_clock.h"
#include "game/services/loc.h"
#include "game/services/save_manager.h"
#include "game/services/settings.h"
#include "game/services/story.h"

namespace fellnest {

class MainLoop;

struct ServicePaths {
    std::filesystem::path res_dir;
    std::filesystem::path user_dir;
};

class GameServices {
public:
    // `platform` tells the system's languages and whether this is a phone; it must outlive us.
    GameServices(const Options& options, const std::vector<std::string>& args, const Log& log,
                 ServicePaths paths, const Platform& platform);
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // Loads the save (or starts a fresh home), which writes it once, and starts the autosave;
    // loads or makes the sound bank.
    void start();
    // Plugs the services into the loop's frame, key, close and pause hooks, the settings' frame
    // cap into the loop, their render scale and multisampling into a GL renderer and their
    // master volume into the mixer.
    void wire(MainLoop& loop);
    // The last word before the process ends: an unforced save, skipped when nothing changed;
    // then waits for the sound bank's instrument build.
    void shut_down();

    const Options& options() const { return _options; }
    const Log& log() const { return _log; }
    const ServicePaths& paths() const { return _paths; }
    FileSystem& files() { return _files; }
    SceneTree& tree() { return _tree; }
    GameClock& clock() { return _clock; }
    SaveManager& saves() { return _saves; }
    Loc& loc() { return _loc; }
    Settings& settings() { return _settings; }
    Story& story() { return _story; }
    GameSound& sound() { return _sound; }
    CommandBus& bus() { return _bus; }

private:
    const Options& _options;
    std::vector<std::string> _args;
    const Log& _log;
    ServicePaths _paths;
    RealFileSystem _files;
    SceneTree _tree;
    GameClock _clock;
    SaveManager _saves;
    Loc _loc;
    Settings _settings;
    Story _story;
    GameSound _sound;
    CommandBus _bus;
    Timer _autosave;
};

}  // namespace fellnest
