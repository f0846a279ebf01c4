// The tools that take pictures of the running game (a debug build's --screenshot=PATH) start it
// as the program does and act on each frame; this starts it, over a fresh temporary user folder
// unless FELLNEST_USER_DIR names one.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/game_services.h"
#include "app/home_scene.h"
#include "app/main_loop.h"
#include "engine/io/log.h"

namespace fellnest::shot {

// What a tool's frame hook reaches of the game.
struct RunningGame {
    const Log& log;
    const ServicePaths& paths;
    MainLoop& loop;
    HomeScene& home;
};

// Runs the game with `args` as its command line (without the program name), over the resource
// tree `res` unless --res= names another, and calls `on_frame` after each frame's own work.
// `tool` names the temporary user folder. Returns the exit code.
int run_game(std::vector<std::string> args, const std::filesystem::path& res, const std::string& tool,
             std::function<void(RunningGame&, double dt)> on_frame);

}  // namespace fellnest::shot
