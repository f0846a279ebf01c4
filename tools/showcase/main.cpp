// render_showcase: draws the renderer's showcase room into PNG files, one per quality level, so
// its look can be checked by eye. Runs without a display under SDL_VIDEODRIVER=offscreen.
//
//   render_showcase [--out=DIR] [--size=1280x720] [--res=DIR] [--quality=low|medium|high|all]
//                   [--lights=all|sun|lamps]
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/light_3d.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/text_draw.h"
#include "tools/shot_support/shot_support.h"
#include "tools/showcase/showcase_scene.h"

namespace {

struct Level {
    const char* name;
    fellnest::RenderQuality quality;
};

}  // namespace

// Builds the room once and draws it at each chosen quality, so the pictures differ only by the
// level. Returns 2 for a bad command line or a quality that names no level, and 1 when the window
// or a picture fails.
int main(int argc, char** argv) {
    using namespace fellnest;
    using shot::option_value;
    // These are the defaults for the picture folder and the resource tree; --out and --res replace
    // them in the loop below.
    shot::ShotOptions options{"showcase", FELLNEST_SHOWCASE_RES_DIR};
    std::string which = "all";
    std::string lights = "all";
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (const shot::Taken t = shot::take_option(a, options); t != shot::Taken::No) {
            if (t == shot::Taken::Bad) return 2;
        } else if (auto q = option_value(a, "--quality="); !q.empty()) {
            which = std::string(q);
        } else if (auto l = option_value(a, "--lights="); !l.empty()) {
            lights = std::string(l);
        } else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }

    std::optional<shot::ShotWindow> window = shot::ShotWindow::open("Fellnest showcase", options);
    if (!window) return 1;
    SceneRenderer* renderer = window->renderer.get();
    std::string error;
    auto text = TextRenderer::create(*window->device, options.res, error);
    // Text is optional here: without it the null pointer goes to the renderer and to
    // draw_showcase, and the pictures are still made.
    if (!text) std::fprintf(stderr, "no text (%s); drawing without it\n", error.c_str());
    renderer->set_text_renderer(text.get());

    // The levels differ only in their first two values, which rise from 0.6 and 0 through 0.75 and
    // 2 to 1.0 and 4.
    const Level levels[] = {
        {"low", {0.6f, 0, 2048, 512, MAX_POINT_SHADOWS}},
        {"medium", {0.75f, 2, 2048, 512, MAX_POINT_SHADOWS}},
        {"high", {1.0f, 4, 2048, 512, MAX_POINT_SHADOWS}},
    };
    Showcase showcase = build_showcase();
    // Each kind of light alone, to judge what it adds.
    showcase.sun->set_visible(lights != "lamps");
    // "lamps" hides the sun and "sun" hides the lamps; with any other value both stay lit.
    for (OmniLight3D* lamp : showcase.lamps) lamp->set_visible(lights != "sun");
    GlFramebuffer screen;
    const auto size = window->size();
    int written = 0;
    for (const Level& level : levels) {
        // The name is not checked while the command line is read. One that matches no level skips
        // all three, leaving written at 0.
        if (which != "all" && which != level.name) continue;
        renderer->set_quality(level.quality);
        showcase.animate(1.5);
        if (!draw_showcase(*renderer, text.get(), showcase, screen, {size.width, size.height})) {
            std::fprintf(stderr, "frame not drawn\n");
            return 1;
        }
        // Errors are taken after each level, so a message belongs to the level just drawn; it does
        // not stop the run.
        const std::string errors = window->device->take_errors();
        if (!errors.empty()) std::fprintf(stderr, "GL errors: %s\n", errors.c_str());
        Image image;
        // The screen is read before present, since a buffer swap may leave the back buffer
        // undefined.
        if (!window->read(image)) return 1;
        const std::string path = (options.out / (std::string("showcase_") + level.name + ".png")).string();
        if (!shot::save_png(image, path)) return 1;
        // The figures are read before the next level is drawn, so they describe this picture.
        // Video memory is turned from bytes into units of 1024 x 1024, so 52428800 bytes print as
        // 50.0 MB.
        const RenderStats& st = renderer->stats();
        std::printf("%s: %s draw_calls=%d primitives=%lld video_mem=%.1f MB\n", level.name, path.c_str(),
                    st.draw_calls, static_cast<long long>(st.primitives),
                    static_cast<double>(st.video_memory_bytes) / (1024.0 * 1024.0));
        ++written;
        window->platform->present();
    }
    // Having drawn nothing counts as a command line mistake, with the same code 2 as an unknown
    // argument.
    return written > 0 ? 0 : 2;
}
