#include "app/app.h"

#include "app/game_services.h"
#include "engine/io/paths.h"
#include "engine/platform/null_platform.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/gl_renderer.h"

namespace fellnest {

std::unique_ptr<MainLoop> create_main_loop(const Options& options, const Log& log, std::string& error) {
    if (options.headless) {
        return std::make_unique<MainLoop>(std::make_unique<NullPlatform>(options.mobile_sim),
                                          std::make_unique<NullRenderer>(), options, log);
    }
    WindowConfig config;
    config.mobile_sim = options.mobile_sim;
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::create(config, error);
    if (!platform) return nullptr;
    std::unique_ptr<GlRenderer> renderer = GlRenderer::create(error);
    if (!renderer) return nullptr;
    return std::make_unique<MainLoop>(std::move(platform), std::move(renderer), options, log);
}

int run_app(const std::vector<std::string>& args, std::string_view argv0) {
    const Log log;
    const ParsedOptions parsed = parse_options(args, debug_options_built_in());
    for (const auto& w : parsed.warnings) log.warning(w);
    for (const auto& n : parsed.notes) log.info(n);

    std::string error;
    std::unique_ptr<MainLoop> loop = create_main_loop(parsed.options, log, error);
    if (!loop) {
        // No silent fall-back to a headless run: a game without a window would sit invisible
        // in the background with no way to close it.
        log.error(format_text("Das Spiel kann nicht starten: %s", error));
        return 1;
    }

    RealFileSystem files;
    const EnvLookup env = process_env();
    ServicePaths paths;
    paths.res_dir = resource_dir(args, env, executable_dir(argv0));
    UserDir user = user_dir(env, loop->platform().pref_path(), files);
    if (!user.status) {
        // The game still runs; the save store reports each write that fails.
        log.error(format_text("Ordner für Spielstände fehlt: %s (%s)", user.path.string(),
                              user.status.error));
    }
    paths.user_dir = user.path;

    GameServices services(parsed.options, args, log, paths, loop->platform());
    services.start();
    services.wire(*loop);
    const int code = loop->run();
    services.shut_down();
    return code;
}

}  // namespace fellnest
