// home_preview: loads the home scene's layout as the game does, sets the light for an hour and
// draws every room from its resting camera pose into PNG files, so the flat can be judged by
// eye without starting the game. Runs without a display under SDL_VIDEODRIVER=offscreen.
//
//   home_preview [--out=DIR] [--hour=H] [--size=WxH] [--res=DIR] [--layout=scenes/home.json]
//                [--room=KEY]... [--view=X,Y,Z:X,Y,Z:FOV]
//
// Writes <out>/<room>_<hour>.png for each room (all four unless --room names some) and prints
// what each picture cost to draw. --view draws from a camera at the first point looking at the
// second instead (<out>/view_<hour>.png), to look at a corner the rooms' poses do not show.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/layout/layout.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/camera_3d.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/gl_framebuffer.h"
#include "engine/render/image.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/text_draw.h"
#include "game/home/home_light.h"
#include "game/home/rooms.h"
#include "tools/home_preview/home_stage.h"

namespace {

using namespace fellnest;

std::string_view value_of(std::string_view arg, std::string_view key) {
    return arg.substr(0, key.size()) == key ? arg.substr(key.size()) : std::string_view();
}

int count_nodes(const Node& n) {
    int total = 1;
    for (const auto& c : n.children()) total += count_nodes(*c);
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = "home_preview";
    std::filesystem::path res = FELLNEST_HOME_PREVIEW_RES_DIR;
    std::string layout = "scenes/home.json";
    float hour = 12.0f;
    int width = 1280;
    int height = 720;
    std::vector<std::string> rooms;
    struct View {
        glm::vec3 from, to;
        float fov;
    };
    std::optional<View> view;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (auto v = value_of(a, "--out="); !v.empty()) {
            out = std::string(v);
        } else if (auto r = value_of(a, "--res="); !r.empty()) {
            res = std::string(r);
        } else if (auto l = value_of(a, "--layout="); !l.empty()) {
            layout = std::string(l);
        } else if (auto h = value_of(a, "--hour="); !h.empty()) {
            char* end = nullptr;
            const std::string text(h);
            hour = std::strtof(text.c_str(), &end);
            if (end == text.c_str() || *end != '\0') {
                std::fprintf(stderr, "--hour=H expected (0..24)\n");
                return 2;
            }
        } else if (auto k = value_of(a, "--room="); !k.empty()) {
            if (find_room(k) == nullptr) {
                std::fprintf(stderr, "no room \"%.*s\"\n", int(k.size()), k.data());
                return 2;
            }
            rooms.emplace_back(k);
        } else if (auto w = value_of(a, "--view="); !w.empty()) {
            View v{};
            if (std::sscanf(std::string(w).c_str(), "%f,%f,%f:%f,%f,%f:%f", &v.from.x, &v.from.y, &v.from.z, &v.to.x, &v.to.y,
                            &v.to.z, &v.fov) != 7) {
                std::fprintf(stderr, "--view=X,Y,Z:X,Y,Z:FOV expected\n");
                return 2;
            }
            view = v;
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
    if (rooms.empty() && !view) {
        for (const RoomInfo& r : ROOMS) rooms.emplace_back(r.key);
    }

    RealFileSystem fs;
    int problems = 0;
    Log log([&](LogLevel level, std::string_view text) {
        if (level != LogLevel::Info) ++problems;
        std::fprintf(stderr, "%s\n", log_line(level, text).c_str());
    });
    HomeStage stage = load_home_stage(fs, res, layout, log);
    if (stage.camera == nullptr) {
        std::fprintf(stderr, "the layout has no camera\n");
        return 1;
    }
    apply_home_light(*stage.root, hour);

    WindowConfig config;
    config.title = "Fellnest home preview";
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
    renderer->set_text_renderer(text.get());
    renderer->set_quality({1.0f, 4, 2048, 512, MAX_POINT_SHADOWS});

    std::filesystem::create_directories(out);
    const auto size = platform->drawable_size();
    char hour_text[16];
    std::snprintf(hour_text, sizeof hour_text, "%02d%02d", int(hour), int((hour - int(hour)) * 60.0f + 0.5f));
    std::printf("nodes=%d layout_problems=%d\n", count_nodes(*stage.root), problems);
    struct Shot {
        std::string name;
        View pose;
    };
    std::vector<Shot> shots;
    for (const std::string& key : rooms) {
        const RoomInfo& room = *find_room(key);
        shots.push_back({key, {room.camera, room.look, room.fov}});
    }
    if (view) shots.push_back({"view", *view});
    for (const Shot& shot : shots) {
        const std::string& key = shot.name;
        stage.camera->fov = shot.pose.fov;
        stage.camera->look_at_from_position(shot.pose.from, shot.pose.to);
        if (!renderer->render(*stage.root, {size.width, size.height})) {
            std::fprintf(stderr, "frame not drawn\n");
            return 1;
        }
        if (const std::string gl = device->take_errors(); !gl.empty()) std::fprintf(stderr, "GL errors: %s\n", gl.c_str());
        Image image;
        image.width = size.width;
        image.height = size.height;
        if (!device->read_screen(size.width, size.height, image.rgba)) return 1;
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
        const std::string path = (out / (key + "_" + hour_text + ".png")).string();
        if (!write_png(image, path, error)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        const RenderStats& st = renderer->stats();
        std::printf("%s: %s draw_calls=%d primitives=%lld shadow_surfaces=%d lights=%d\n", key.c_str(), path.c_str(),
                    st.draw_calls, static_cast<long long>(st.primitives), st.shadow_surfaces, st.lights);
        platform->present();
    }
    return 0;
}
