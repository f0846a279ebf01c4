// Start-up: the platform and renderer that the options ask for, and the run of the main loop.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_loop.h"
#include "app/options.h"

namespace fellnest {

// A loop with a window and GL, its renderer's shaders and fonts read from `res_dir`, or with
// the null platform and renderer under --headless. nullptr with the reason in `error` when the
// window or its GL context cannot be made; unusable shaders are logged and frames only cleared.
std::unique_ptr<MainLoop> create_main_loop(const Options& options, const Log& log,
                                           const std::filesystem::path& res_dir, std::string& error);

// The whole program: parses `args` (without the program name), starts and runs the game and
// returns the process exit code.
// `argv0` helps find the executable's folder when /proc is not there.
int run_app(const std::vector<std::string>& args, std::string_view argv0 = "");

}  // namespace fellnest
