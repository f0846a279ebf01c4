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
#include "engine/render/camera_3d.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/text_draw.h"
#include "game/home/home_light.h"
#include "game/home/rooms.h"
#include "tools/home_preview/home_stage.h"
#include "tools/shot_support/shot_support.h"

namespace {

using namespace fellnest;
using shot::option_value;

// Counts the node itself and then recurses into its children, so a leaf gives 1 and a root with
// two leaves gives 3.
int count_nodes(const Node& n) {
    int total = 1;
    for (const auto& c : n.children()) total += count_nodes(*c);
    return total;
}

}  // namespace

// Works in three stages: read the whole command line, build and light the scene, then draw each
// pose with that one scene and camera. Returns 2 for a command line it cannot use, 1 when the
// scene, the window or a picture fails, and 0 once every picture is written.
int main(int argc, char** argv) {
    shot::ShotOptions options{"home_preview", FELLNEST_HOME_PREVIEW_RES_DIR};
    std::string layout = "scenes/home.json";
    float hour = 12.0f;
    std::vector<std::string> rooms;
    struct View {
        glm::vec3 from, to;
        float fov;
    };
    std::optional<View> view;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // The shared options are tried first; No means the argument is not one of them and falls
        // through to this tool's own below. Bad has already been reported, so only the exit code
        // is left to give.
        if (const shot::Taken t = shot::take_option(a, options); t != shot::Taken::No) {
            if (t == shot::Taken::Bad) return 2;
        } else if (auto l = option_value(a, "--layout="); !l.empty()) {
            layout = std::string(l);
        } else if (auto h = option_value(a, "--hour="); !h.empty()) {
            char* end = nullptr;
            const std::string text(h);
            hour = std::strtof(text.c_str(), &end);
            // The whole text must be a number: "noon" leaves end at the start, and "12x" leaves it
            // on the x, so both are refused.
            if (end == text.c_str() || *end != '\0') {
                std::fprintf(stderr, "--hour=H expected (0..24)\n");
                return 2;
            }
        } else if (auto k = option_value(a, "--room="); !k.empty()) {
            // Unknown keys are refused here because the loop that builds the shots dereferences
            // find_room's result without a check.
            if (find_room(k) == nullptr) {
                std::fprintf(stderr, "no room \"%.*s\"\n", int(k.size()), k.data());
                return 2;
            }
            rooms.emplace_back(k);
        } else if (auto w = option_value(a, "--view="); !w.empty()) {
            View v{};
            // All seven numbers must be read, so "1,2,3:0,1,0:50" passes and the same text without
            // ":50" gives six and is refused. The copy into a string gives sscanf the terminating
            // null that a string_view does not promise.
            if (std::sscanf(std::string(w).c_str(), "%f,%f,%f:%f,%f,%f:%f", &v.from.x, &v.from.y, &v.from.z, &v.to.x, &v.to.y,
                            &v.to.z, &v.fov) != 7) {
                std::fprintf(stderr, "--view=X,Y,Z:X,Y,Z:FOV expected\n");
                return 2;
            }
            view = v;
        } else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    // --view alone draws just that view; given together with --room, both the named rooms and the
    // view are drawn.
    if (rooms.empty() && !view) {
        for (const RoomInfo& r : ROOMS) rooms.emplace_back(r.key);
    }

    RealFileSystem fs;
    int problems = 0;
    // Every message is printed, but only those above or below Info add to the count that is
    // printed later as layout_problems.
    Log log([&](LogLevel level, std::string_view text) {
        if (level != LogLevel::Info) ++problems;
        std::fprintf(stderr, "%s\n", log_line(level, text).c_str());
    });
    HomeStage stage = load_home_stage(fs, options.res, layout, log);
    // Checked before a window is opened, since every shot below writes to this camera.
    if (stage.camera == nullptr) {
        std::fprintf(stderr, "the layout has no camera\n");
        return 1;
    }
    // The hour is the same for all pictures, so the light is set once, before the first one is
    // drawn.
    apply_home_light(*stage.root, hour);

    std::optional<shot::ShotWindow> window = shot::ShotWindow::open("Fellnest home preview", options);
    if (!window) return 1;
    SceneRenderer* renderer = window->renderer.get();
    std::string error;
    auto text = TextRenderer::create(*window->device, options.res, error);
    // The renderer gets a plain pointer, so text has to stay alive for as long as pictures are
    // drawn.
    renderer->set_text_renderer(text.get());
    // These are the same values as the "high" level of render_showcase.
    renderer->set_quality({1.0f, 4, 2048, 512, MAX_POINT_SHADOWS});

    const auto size = window->size();
    char hour_text[16];
    // The time becomes four digits without a colon, which go into the file names: 18.5 gives
    // "1830". The added 0.5 rounds the minutes, which the cast would otherwise cut off: 7.1 comes
    // to just under 6 minutes and still gives "0706".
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
    // The free view joins the same list as the rooms, so it is drawn last and by the same steps.
    if (view) shots.push_back({"view", *view});
    for (const Shot& shot : shots) {
        const std::string& key = shot.name;
        stage.camera->fov = shot.pose.fov;
        stage.camera->look_at_from_position(shot.pose.from, shot.pose.to);
        if (!renderer->render(*stage.root, {size.width, size.height})) {
            std::fprintf(stderr, "frame not drawn\n");
            return 1;
        }
        // GL errors are only reported; the picture is still saved, as it may help to show what
        // went wrong.
        if (const std::string gl = window->device->take_errors(); !gl.empty()) std::fprintf(stderr, "GL errors: %s\n", gl.c_str());
        Image image;
        if (!window->read(image)) return 1;
        const std::string path = (options.out / (key + "_" + hour_text + ".png")).string();
        if (!shot::save_png(image, path)) return 1;
        const RenderStats& st = renderer->stats();
        std::printf("%s: %s draw_calls=%d primitives=%lld shadow_surfaces=%d lights=%d\n", key.c_str(), path.c_str(),
                    st.draw_calls, static_cast<long long>(st.primitives), st.shadow_surfaces, st.lights);
        // Presenting waits until the picture has been read, because a buffer swap may leave the
        // back buffer's contents undefined.
        window->platform->present();
    }
    return 0;
}
