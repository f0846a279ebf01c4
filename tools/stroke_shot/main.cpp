// stroke_shot: the game with the first cat stroked through the home scene's own pointer, to judge
// by eye where the petting hand lands on the fur and how the cat takes it. Runs without a display
// under SDL_VIDEODRIVER=offscreen.
//
//   stroke_shot [--zone=head|chin|neck|back|belly|tail|leg] [--from=SECONDS] [--hover] GAME_OPTIONS...
//
// From the given second on (default 2) the pointer is over the zone of the first cat, pressed
// unless --hover, moving 8 pixels to and fro each frame; the game options are the game's own
// (such as --awake --pose=sit --yaw=30 --screenshot=PATH --shot-times=3,3.5 --quit-after=4).
// The user folder is a fresh temporary one unless FELLNEST_USER_DIR names one.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/common.hpp>

#include "engine/render/camera_3d.h"
#include "engine/render/pick_area.h"
#include "game/cat/cat_view.h"
#include "game/cat/cat_zones.h"
#include "game/home/main.h"
#include "tools/shot_support/game_shot.h"
#include "tools/shot_support/shot_support.h"

namespace {

using namespace fellnest;
using shot::option_value;

// A pixel near where the zone's area shows on the screen at which the pointer finds that zone.
std::optional<glm::vec2> aim(Main& main, CatView& cat, std::string_view zone) {
    const Camera3D* camera = main.camera().camera();
    if (camera == nullptr) return std::nullopt;
    const std::string_view area_zone = zone == "back" || zone == "belly" ? CatZones::BODY : zone;
    for (const PickArea* area : cat.zones().areas()) {
        if (area->mark_text(CatZones::ZONE_MARK) != area_zone) continue;
        const glm::vec2 c = glm::round(camera->world_to_screen(area->global_position(), main.pointer().viewport));
        for (int r = 0; r <= 60; r += 2) {
            for (int dy = -r; dy <= r; dy += 2) {
                for (int dx = -r; dx <= r; dx += 2) {
                    const glm::vec2 p = c + glm::vec2(dx, dy);
                    const auto hit = main.pointer().pet_zone_at(p);
                    if (hit && hit->view == &cat && hit->zone == zone) return p;
                }
            }
        }
    }
    return std::nullopt;
}

struct Stroke {
    std::string zone = "back";
    double from = 2.0;
    bool pressing = true;
};

int game(std::vector<std::string> args, const Stroke& stroke) {
    std::optional<glm::vec2> at;
    bool pressed = false;
    int frame = 0;
    return shot::run_game(std::move(args), FELLNEST_STROKE_SHOT_RES, "stroke_shot", [&](shot::RunningGame& game, double) {
        Main* main = game.home.main();
        if (main == nullptr || !main->started() || main->views().empty() || game.loop.game_time() < stroke.from) return;
        CatView& cat = *main->views().front();
        if (!at) {
            at = aim(*main, cat, stroke.zone);
            if (!at) return;
            if (stroke.pressing) main->input(MouseButtonEvent{1, true, at->x, at->y});
            pressed = stroke.pressing;
        }
        const float dx = (frame++ % 2 == 0) ? 8.0f : -8.0f;
        const glm::vec2 to = *at + glm::vec2(dx > 0.0f ? 8.0f : 0.0f, 0.0f);
        main->input(MouseMotionEvent{to.x, to.y, dx, 0.0f, pressed ? 1u : 0u});
    });
}

}  // namespace

int main(int argc, char** argv) {
    Stroke stroke;
    std::vector<std::string> game_args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (auto z = option_value(a, "--zone="); !z.empty()) {
            stroke.zone = std::string(z);
        } else if (auto f = option_value(a, "--from="); !f.empty()) {
            stroke.from = std::atof(std::string(f).c_str());
        } else if (a == "--hover") {
            stroke.pressing = false;
        } else {
            game_args.emplace_back(a);
        }
    }
    return game(std::move(game_args), stroke);
}
