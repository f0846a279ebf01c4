#include "app/app.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/game_services.h"
#include "app/home_scene.h"
#include "app/perf_report.h"
#include "engine/io/paths.h"
#include "engine/platform/null_platform.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/scene_renderer.h"

namespace fellnest {

namespace {

// Debug builds: one report for --perf-log (vertical sync off first, so the rate is the game's
// and not the display's); on a phone, reports without end and the display's sync left alone.
void wire_perf_report(MainLoop& loop, const Options& options) {
    if (!options.debug_options) return;
    const bool endless = loop.platform().is_mobile();
    if (!endless && !options.has_debug_arg("perf-log")) return;
    if (!endless) loop.platform().set_vsync(false);
    auto report = std::make_shared<PerfReport>(endless);
    LoopHooks& hooks = loop.hooks();
    hooks.on_frame = [&loop, report, next = std::move(hooks.on_frame)](double dt) {
        if (next) next(dt);
        if (!report->frame(dt, loop.platform().now())) return;
        PerfCost cost;
        if (const auto* gl = dynamic_cast<const GlRenderer*>(&loop.renderer())) {
            if (const RenderStats* stats = gl->scene_stats()) {
                cost.draw_calls = stats->draw_calls;
                cost.primitives = stats->primitives;
                cost.video_memory_bytes = stats->video_memory_bytes;
            }
        }
        const std::string line = perf_line(loop.renderer().adapter_name(), loop.renderer().method_name(),
                                           report->mean_fps(), report->min_fps(), cost);
        // On standard output, apart from the log, for scripts that collect the reports.
        std::fputs((line + "\n").c_str(), stdout);
        std::fflush(stdout);
    };
}

}  // namespace

std::unique_ptr<MainLoop> create_main_loop(const Options& options, const Log& log,
                                           const std::filesystem::path& res_dir, std::string& error) {
    if (options.headless) {
        return std::make_unique<MainLoop>(std::make_unique<NullPlatform>(options.mobile_sim),
                                          std::make_unique<NullRenderer>(), options, log);
    }
    WindowConfig config;
    config.mobile_sim = options.mobile_sim;
    // FELLNEST_WINDOW=WIDTHxHEIGHT opens the window in another shape, to see the layout of a
    // phone held upright or sideways (with --mobile-sim) on a desktop.
    if (std::optional<std::string> shape = process_env()("FELLNEST_WINDOW")) {
        int w = 0, h = 0;
        if (std::sscanf(shape->c_str(), "%dx%d", &w, &h) == 2 && w >= 200 && h >= 200 && w <= 8192 && h <= 8192) {
            config.width = w;
            config.height = h;
        } else {
            log.warning(format_text("FELLNEST_WINDOW=%s ist keine Fenstergröße wie 1280x720, ignoriert", *shape));
        }
    }
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::create(config, error);
    if (!platform) return nullptr;
    std::unique_ptr<GlRenderer> renderer = GlRenderer::create(error);
    if (!renderer) return nullptr;
    std::string shader_error;
    const auto warn = [&log](std::string_view w) { log.warning(w); };
    if (!renderer->load_resources(res_dir, shader_error, warn)) {
        // The game still runs and can be played blind; the frame shows only its clear colour.
        log.error(format_text("Die Szene kann nicht gezeichnet werden: %s", shader_error));
    }
    return std::make_unique<MainLoop>(std::move(platform), std::move(renderer), options, log);
}

int run_app(const std::vector<std::string>& args, std::string_view argv0) {
    const Log log;
    const ParsedOptions parsed = parse_options(args, debug_options_built_in());
    for (const auto& w : parsed.warnings) log.warning(w);
    for (const auto& n : parsed.notes) log.info(n);

    RealFileSystem files;
    const EnvLookup env = process_env();
    ServicePaths paths;
    paths.res_dir = resource_dir(args, env, executable_dir(argv0));

    std::string error;
    std::unique_ptr<MainLoop> loop = create_main_loop(parsed.options, log, paths.res_dir, error);
    if (!loop) {
        // No silent fall-back to a headless run: a game without a window would sit invisible
        // in the background with no way to close it.
        log.error(format_text("Das Spiel kann nicht starten: %s", error));
        return 1;
    }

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
    HomeScene home(services, *loop);
    home.start();
    wire_perf_report(*loop, parsed.options);
    const int code = loop->run();
    services.shut_down();
    return code;
}

}  // namespace fellnest
