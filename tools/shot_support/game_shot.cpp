/*
 * Starts the game inside a tool's own process and runs it to its end, calling the tool back on
 * each frame. The options are parsed first, because they choose the resource tree and shape the
 * main loop. The services come after both the loop and the user folder, as they are built from the
 * paths and the loop's platform. They are started and wired before the home scene starts, and shut
 * down once the loop returns.
 */
#include "tools/shot_support/game_shot.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "app/app.h"
#include "app/options.h"

namespace fellnest::shot {

int run_game(std::vector<std::string> args, const std::filesystem::path& res, const std::string& tool,
             std::function<void(RunningGame&, double dt)> on_frame) {
    const Log log;
    const ParsedOptions parsed = parse_options(args, debug_options_built_in());
    for (const auto& w : parsed.warnings) log.warning(w);
    std::string error;
    ServicePaths paths;
    paths.res_dir = parsed.options.res_dir.empty() ? res : std::filesystem::path(parsed.options.res_dir);
    std::unique_ptr<MainLoop> loop = create_main_loop(parsed.options, log, paths.res_dir, error);
    if (!loop) {
        std::fprintf(stderr, "no main loop: %s\n", error.c_str());
        return 1;
    }
    if (const char* dir = std::getenv("FELLNEST_USER_DIR"); dir != nullptr && *dir != '\0') {
        paths.user_dir = dir;
    } else {
        std::string pattern = "/tmp/" + tool + "_XXXXXX";
        // mkdtemp writes the real name over the six X characters, so it needs a writable string.
        const char* made = mkdtemp(pattern.data());
        if (made == nullptr) {
            std::fprintf(stderr, "no temporary user folder\n");
            return 1;
        }
        paths.user_dir = made;
    }
    GameServices services(parsed.options, args, log, paths, loop->platform());
    services.start();
    services.wire(*loop);
    HomeScene home(services, *loop);
    home.start();

    RunningGame game{log, paths, *loop, home};
    LoopHooks& hooks = loop->hooks();
    // The hook already installed is moved into the new one and runs first, so replacing it loses
    // none of the game's own frame work. The game is captured by reference, which holds because it
    // stays on this stack while the loop runs.
    hooks.on_frame = [&game, on_frame = std::move(on_frame), next = std::move(hooks.on_frame)](double dt) {
        if (next) next(dt);
        on_frame(game, dt);
    };
    const int code = loop->run();
    services.shut_down();
    return code;
}

}  // namespace fellnest::shot
