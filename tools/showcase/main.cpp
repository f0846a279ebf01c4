// render_showcase: draws the renderer's showcase room into PNG files, one per quality level, so
// its look can be checked by eye. Runs without a display under SDL_VIDEODRIVER=offscreen.
//
//   render_showcase [--out=DIR] [--size=1280x720] [--res=DIR] [--quality=low|medium|high|all]
//                   [--lights=all|sun|lamps]
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/sdl_platform.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/image.h"
#include "engine/render/light_3d.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/text_draw.h"
#include "tools/showcase/showcase_scene.h"

namespace {

struct Level {
    const char* name;
    fellnest::RenderQuality quality;
};

std::string_view value_of(std::string_view arg, std::string_view key) {
    return arg.substr(0, key.size()) == key ? arg.substr(key.size()) : std::string_view();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace fellnest;
    std::filesystem::path out = "showcase";
    std::filesystem::path res = FELLNEST_SHOWCASE_RES_DIR;
    std::string which = "all";
    std::string lights = "all";
    int width = 1280;
    int height = 720;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (auto v = value_of(a, "--out="); !v.empty()) {
            out = std::string(v);
        } else if (auto r = value_of(a, "--res="); !r.empty()) {
            res = std::string(r);
        } else if (auto q = value_of(a, "--quality="); !q.empty()) {
            which = std::string(q);
        } else if (auto l = value_of(a, "--lights="); !l.empty()) {
            lights = std::string(l);
        } else if (auto s = value_of(a, "--size="); !s.empty()) {
            if (std::sscanf(std::string(s).c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
                std::fprintf(stderr, "--size=WxH expected\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }

    WindowConfig config;
    config.title = "Fellnest showcase";
    config.width = width;
    config.height = height;
    config.vsync = false;
    std::string error;
    auto platform = SdlPlatform::create(config, error);
    if (!platform) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }
    auto device = GlDevice::create(error);
    if (!device) {
        std::fprintf(stderr, "no GL device: %s\n", error.c_str());
        return 1;
    }
    SceneRendererConfig rc;
    rc.res_dir = res;
    rc.warn = [](std::string_view w) { std::fprintf(stderr, "warning: %.*s\n", int(w.size()), w.data()); };
    auto renderer = SceneRenderer::create(*device, rc, error);
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", error.c_str());
        return 1;
    }
    auto text = TextRenderer::create(*device, res, error);
    if (!text) std::fprintf(stderr, "no text (%s); drawing without it\n", error.c_str());
    renderer->set_text_renderer(text.get());

    const Level levels[] = {
        {"low", {0.6f, 0, 2048, 512, MAX_POINT_SHADOWS}},
        {"medium", {0.75f, 2, 2048, 512, MAX_POINT_SHADOWS}},
        {"high", {1.0f, 4, 2048, 512, MAX_POINT_SHADOWS}},
    };
    std::filesystem::create_directories(out);
    Showcase showcase = build_showcase();
    // Each kind of light alone, to judge what it adds.
    showcase.sun->set_visible(lights != "lamps");
    for (OmniLight3D* lamp : showcase.lamps) lamp->set_visible(lights != "sun");
    GlFramebuffer screen;
    const auto size = platform->drawable_size();
    int written = 0;
    for (const Level& level : levels) {
        if (which != "all" && which != level.name) continue;
        renderer->set_quality(level.quality);
        showcase.animate(1.5);
        if (!draw_showcase(*renderer, text.get(), showcase, screen, {size.width, size.height})) {
            std::fprintf(stderr, "frame not drawn\n");
            return 1;
        }
        const std::string errors = device->take_errors();
        if (!errors.empty()) std::fprintf(stderr, "GL errors: %s\n", errors.c_str());
        Image image;
        image.width = size.width;
        image.height = size.height;
        if (!device->read_screen(size.width, size.height, image.rgba)) return 1;
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
        const std::string path = (out / (std::string("showcase_") + level.name + ".png")).string();
        if (!write_png(image, path, error)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        const RenderStats& st = renderer->stats();
        std::printf("%s: %s draw_calls=%d primitives=%lld video_mem=%.1f MB\n", level.name, path.c_str(),
                    st.draw_calls, static_cast<long long>(st.primitives),
                    static_cast<double>(st.video_memory_bytes) / (1024.0 * 1024.0));
        ++written;
        platform->present();
    }
    return written > 0 ? 0 : 2;
}
