#include "app/app.h"

#include <cstdio>

#include "engine/platform/null_platform.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/gl_renderer.h"

namespace fellnest {

namespace {

// Stand-in until the engine's log lands; same prefixes on standard error.
void log_line(const char* prefix, const std::string& text) {
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
}

}  // namespace

std::unique_ptr<MainLoop> create_main_loop(const Options& options, std::string& error) {
    if (options.headless) {
        return std::make_unique<MainLoop>(std::make_unique<NullPlatform>(options.mobile_sim),
                                          std::make_unique<NullRenderer>(), options);
    }
    WindowConfig config;
    config.mobile_sim = options.mobile_sim;
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::create(config, error);
    if (!platform) return nullptr;
    std::unique_ptr<GlRenderer> renderer = GlRenderer::create(error);
    if (!renderer) return nullptr;
    return std::make_unique<MainLoop>(std::move(platform), std::move(renderer), options);
}

int run_app(const std::vector<std::string>& args) {
    const ParsedOptions parsed = parse_options(args, debug_options_built_in());
    for (const auto& w : parsed.warnings) log_line("WARNING: ", w);
    for (const auto& n : parsed.notes) log_line("", n);

    std::string error;
    std::unique_ptr<MainLoop> loop = create_main_loop(parsed.options, error);
    if (!loop) {
        // No silent fall-back to a headless run: a game without a window would sit invisible
        // in the background with no way to close it.
        log_line("ERROR: ", "Das Spiel kann nicht starten: " + error);
        return 1;
    }
    return loop->run();
}

}  // namespace fellnest
