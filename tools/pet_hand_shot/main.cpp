// pet_hand_shot: the petting hand drawn as a player sees it, to judge it by eye. Runs without a
// display under SDL_VIDEODRIVER=offscreen.
//
//   pet_hand_shot --studio [--out=DIR] [--size=WxH]
//       The hand alone on a stand-in for a cat's back, from several sides, hovering, pressing
//       and from below, written as <out>/<view>.png.
//
//   pet_hand_shot [--hand-from=SECONDS] [--hover] [--across] [--zone=back|head] GAME_OPTIONS...
//       The game itself (the same start-up and debug start options, such as --awake --pose=idle
//       --yaw=30 --screenshot=PATH --shot-times=3,3.5 --quit-after=4), with a petting hand added
//       to the home scene: from the given second on it strokes the first cat's back (or head)
//       along its length (or with the fingers to the screen's right, --across), pressing unless
//       --hover. The user folder is a fresh temporary one unless FELLNEST_USER_DIR names one.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"
#include "engine/render/light_3d.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/skeleton_3d.h"
#include "game/cat/cat_body.h"
#include "game/cat/cat_view.h"
#include "game/home/main.h"
#include "game/ui/pet_hand.h"
#include "tools/shot_support/game_shot.h"
#include "tools/shot_support/shot_support.h"

namespace {

using namespace fellnest;
using shot::option_value;

// ---- The studio ---------------------------------------------------------------------------------

// A cat's back as the hand meets it: the elliptic cylinder the touch zones round a hit onto,
// 0.17 m wide and 0.19 m high, lying along z with its top at 0.3 m.
constexpr float BACK_HALF_X = 0.085f, BACK_HALF_Y = 0.095f, BACK_CENTRE_Y = 0.205f;

struct StudioView {
    const char* name;
    glm::vec3 eye;
    glm::vec3 look;
    float fov;
    bool pressing;
    float wiggle;
    bool backdrop;
};

int studio(const std::filesystem::path& res, const std::filesystem::path& out, int width, int height) {
    RealFileSystem files;
    const Log log;
    auto model = PetHand::load_model(files, res, log);
    if (!model) return 1;

    auto root = std::make_unique<Node>("Studio");
    auto& env = root->add<WorldEnvironment>("Environment");
    env.environment.background_color = {0.80f, 0.84f, 0.88f};
    env.environment.ambient_color = {1.0f, 0.96f, 0.9f};
    env.environment.ambient_energy = 0.45f;
    env.environment.ssao_enabled = true;
    env.environment.ssao_radius = 0.1f;
    auto& sun = root->add<DirectionalLight3D>("Sun");
    sun.color = {1.0f, 0.95f, 0.86f};
    sun.energy = 1.5f;
    sun.shadow_enabled = true;
    sun.shadow_distance = 3.0f;
    sun.set_euler(-0.6f, -0.9f);
    auto& lamp = root->add<OmniLight3D>("Lamp");
    lamp.color = {1.0f, 0.78f, 0.5f};
    lamp.energy = 0.6f;
    lamp.range = 4.0f;
    lamp.set_position({0.8f, 1.2f, 1.0f});

    Node& backdrop = root->add("Backdrop");
    auto fur = std::make_shared<StandardMaterial>("StandInFur");
    fur->albedo = {0.86f, 0.62f, 0.38f, 1.0f};
    fur->roughness = 1.0f;
    fur->rim = 0.5f;
    auto& back = backdrop.add<MeshInstance>("Back", std::make_shared<Mesh>(make_cylinder(1.0f, 1.0f, 0.5f, 48), fur));
    back.set_rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    back.set_scale({BACK_HALF_X, 1.0f, BACK_HALF_Y});
    back.set_position({0.0f, BACK_CENTRE_Y, 0.0f});
    auto floor_look = std::make_shared<StandardMaterial>("StudioFloor");
    floor_look->albedo = {0.80f, 0.66f, 0.48f, 1.0f};
    floor_look->roughness = 0.6f;
    backdrop.add<MeshInstance>("Floor", std::make_shared<Mesh>(make_plane({4.0f, 4.0f}), floor_look));

    auto& hand = root->add_child(std::make_unique<PetHand>(std::move(model)));
    auto& camera = root->add<Camera3D>("Camera");
    camera.current = true;

    std::optional<shot::ShotWindow> window = shot::ShotWindow::open("Fellnest petting hand", width, height, res);
    if (!window) return 1;
    window->renderer->set_quality({1.0f, 4, 2048, 512, MAX_POINT_SHADOWS});
    std::filesystem::create_directories(out);

    const glm::vec3 top(0.0f, BACK_CENTRE_Y + BACK_HALF_Y, 0.0f);
    const glm::vec3 in_air(0.0f, 0.5f, 0.0f);
    // Fingers along -z, towards the cat's head as a stroke from tail to head would put them.
    const StudioView views[] = {
        {"three_quarter_hover", {0.32f, 0.58f, 0.30f}, top, 40.0f, false, 0.0f, true},
        {"three_quarter_press", {0.32f, 0.58f, 0.30f}, top, 40.0f, true, 0.0f, true},
        {"side_press", {0.42f, 0.33f, -0.05f}, top, 40.0f, true, 0.0f, true},
        {"front_press", {-0.05f, 0.40f, -0.45f}, top, 40.0f, true, 0.0f, true},
        {"top_press", {0.0f, 0.85f, 0.01f}, top, 40.0f, true, 0.0f, true},
        {"wiggle", {0.32f, 0.58f, 0.30f}, top, 40.0f, true, 1.0f, true},
        {"palm", {0.10f, 0.18f, 0.25f}, in_air, 40.0f, false, 0.0f, false},
        {"back_of_hand", {-0.2f, 0.85f, 0.25f}, in_air, 40.0f, false, 0.0f, false},
        {"room_distance", {1.1f, 1.45f, 1.9f}, top, 30.0f, true, 0.3f, true},
    };
    const auto size = window->size();
    int failures = 0;
    for (const StudioView& v : views) {
        backdrop.set_visible(v.backdrop);
        const glm::vec3 at = v.backdrop ? top : in_air;
        hand.show_at(at, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, v.pressing);
        hand.set_motion(v.wiggle);
        for (int f = 0; f < 40; ++f) hand.step(1.0 / 60.0);
        camera.fov = v.fov;
        camera.look_at_from_position(v.eye, v.look);
        if (!window->renderer->render(*root, {size.width, size.height})) {
            std::fprintf(stderr, "%s: frame not drawn\n", v.name);
            ++failures;
            continue;
        }
        Image image;
        if (!window->read(image)) return 1;
        const std::string path = (out / (std::string(v.name) + ".png")).string();
        if (!shot::save_png(image, path)) ++failures;
        std::printf("%s\n", path.c_str());
        window->platform->present();
    }
    if (const std::string gl = window->device->take_errors(); !gl.empty()) std::fprintf(stderr, "GL errors: %s\n", gl.c_str());
    return failures == 0 ? 0 : 1;
}

// ---- The game ---------------------------------------------------------------------------------

struct Stroke {
    double from = 2.0;
    bool pressing = true;
    bool head = false;
    bool across = false;  // fingers along the camera's right axis instead of the cat's length
};

// Where the hand lies on the first cat: a rest-space point of the cat's back (or the top of its
// head) carried through its bone's pose into the world, with the bone's up as the normal and
// the cat's length as the stroke.
bool place_on_cat(const CatView& cat, const Stroke& stroke, double time, const Camera3D* camera, PetHand& hand) {
    const CatBody* body = cat.body();
    const Skeleton3D* skeleton = body != nullptr ? body->skeleton() : nullptr;
    if (skeleton == nullptr) return false;
    const int bone = skeleton->find_bone(stroke.head ? "head" : "spine");
    if (bone < 0) return false;
    // Along the cat's length, as a stroke from the neck to the tail and back.
    const float swing = 0.04f * std::sin(static_cast<float>(time) * 4.0f);
    const glm::vec3 rest_point = stroke.head ? glm::vec3(0.0f, 0.40f, 0.17f + 0.3f * swing)
                                             : glm::vec3(0.0f, 0.30f, -0.10f + swing);
    const glm::mat4 to_world = skeleton->global_transform() * skeleton->bone_global_pose(bone) *
                               glm::inverse(skeleton->bone_global_rest(bone));
    const glm::vec3 point = glm::vec3(to_world * glm::vec4(rest_point, 1.0f));
    const glm::vec3 normal = glm::normalize(glm::vec3(to_world * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f)));
    // Fingers towards the head: the skeleton's +z.
    const glm::vec3 along = stroke.across && camera != nullptr ? camera->right()
                                                               : glm::vec3(to_world * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    hand.show_at(point, normal, along, stroke.pressing);
    hand.set_motion(0.6f);
    if (std::getenv("PET_HAND_SHOT_TRACE") != nullptr) {
        std::fprintf(stderr, "t=%.2f point=(%.3f %.3f %.3f) normal=(%.2f %.2f %.2f) hand=(%.3f %.3f %.3f) opacity=%.2f\n", time,
                     point.x, point.y, point.z, normal.x, normal.y, normal.z, hand.hand_position().x,
                     hand.hand_position().y, hand.hand_position().z, hand.opacity());
    }
    return true;
}

int game(const std::filesystem::path& res, std::vector<std::string> args, const Stroke& stroke) {
    RealFileSystem files;
    PetHand* hand = nullptr;
    return shot::run_game(std::move(args), res, "pet_hand_shot", [&](shot::RunningGame& game, double) {
        Main* main = game.home.main();
        if (main == nullptr || !main->started()) return;
        if (hand == nullptr) {
            hand = &main->add_child(std::make_unique<PetHand>(PetHand::load_model(files, game.paths.res_dir, game.log)));
            if (Camera3D* camera = main->camera().camera()) hand->prewarm(*camera);
        }
        const double time = game.loop.game_time();
        if (time >= stroke.from && !main->views().empty()) {
            place_on_cat(*main->views().front(), stroke, time, main->camera().camera(), *hand);
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path res = FELLNEST_PET_HAND_SHOT_RES;
    std::filesystem::path out = "pet_hand_shots";
    int width = 960, height = 720;
    bool in_studio = false;
    Stroke stroke;
    std::vector<std::string> game_args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--studio") {
            in_studio = true;
        } else if (auto o = option_value(a, "--out="); !o.empty()) {
            out = std::string(o);
        } else if (auto s = option_value(a, "--size="); !s.empty()) {
            if (!shot::parse_size(s, width, height)) return 2;
        } else if (auto f = option_value(a, "--hand-from="); !f.empty()) {
            stroke.from = std::atof(std::string(f).c_str());
        } else if (a == "--across") {
            stroke.across = true;
        } else if (a == "--hover") {
            stroke.pressing = false;
        } else if (auto z = option_value(a, "--zone="); !z.empty()) {
            stroke.head = z == "head";
        } else {
            game_args.emplace_back(a);
        }
    }
    if (in_studio) return studio(res, out, width, height);
    return game(res, std::move(game_args), stroke);
}
