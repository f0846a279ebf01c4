// One frame of the home scene's pointer: a stroke's motion over one of six generated cats,
// which casts against all their touch zones (six times where areas without the mark are in
// the way), rounds the hit, places the petting hand and touches the cat; and the hand's frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/render/camera_3d.h"
#include "engine/render/pick_area.h"
#include "engine/scene/scene_tree.h"
#include "game/cat/cat_models.h"
#include "game/cat/cat_view.h"
#include "game/data/family.h"
#include "game/home/home_camera.h"
#include "game/home/pointer_input.h"
#include "game/ui/pet_hand.h"

namespace {

using namespace fellnest;

constexpr int CATS = 6;
constexpr glm::vec2 VIEWPORT{1280.0f, 720.0f};

struct Scene {
    RealFileSystem files;
    Log log;
    CatModels models{files, FELLNEST_BENCH_RES_DIR, log};
    std::vector<CatData> cats;
    SceneTree tree;
    Camera3D* cam = nullptr;
    HomeCamera camera;
    std::vector<CatView*> views;
    PointerInput input{camera, views};
    PetHand* hand = nullptr;
    glm::vec2 back{0.0f};

    Scene() {
        Node& root = tree.root().add<Node>("Home");
        cam = &root.add<Camera3D>("Camera");
        cam->fov = 40.0f;
        camera.attach(*cam);
        cam->look_at_from_position({0.2f, 1.6f, 2.6f}, {0.0f, 0.2f, 0.0f});
        cats.reserve(CATS);
        CatBodySetup body;
        body.models = &models;
        for (int i = 0; i < CATS; ++i) {
            cats.push_back(create_family_member("brumo", "player", 0.0));
            cats.back().id = "cat" + std::to_string(i);
            auto& view = root.add<CatView>(cats.back().id);
            view.set_position({-1.0f + 0.4f * static_cast<float>(i), 0.0f, 0.0f});
            view.setup(cats.back(), body);
            views.push_back(&view);
        }
        hand = &root.add_child(std::make_unique<PetHand>(PetHand::load_model(files, FELLNEST_BENCH_RES_DIR, log)));
        input.set_scene(&root);
        input.set_hand(hand);
        input.viewport = VIEWPORT;
        tree.process(0.0);
        // The third cat's back, seen from above.
        CatView& target = *views[2];
        back = cam->world_to_screen(target.zones().areas()[4]->global_position() + glm::vec3(0.0f, 0.09f, 0.0f), VIEWPORT);
    }
};

void BM_PointerStrokeFrame(benchmark::State& state) {
    Scene s;
    const auto hit = s.input.pet_zone_at(s.back);
    if (!hit || hit->zone != "back") {
        state.SkipWithError("the back is not under the pointer");
        return;
    }
    float sign = 1.0f;
    for (auto _ : state) {
        sign = -sign;
        s.input.handle(MouseMotionEvent{s.back.x + (sign > 0.0f ? 6.0f : 0.0f), s.back.y, 6.0f * sign, 0.0f, 1u});
        s.hand->step(1.0 / 60.0);
    }
}
BENCHMARK(BM_PointerStrokeFrame)->Unit(benchmark::kMicrosecond);

// A tap where six plain areas stand before a switch: all six casts, then nothing.
void BM_PickPastSixAreas(benchmark::State& state) {
    Scene s;
    Node& root = *s.tree.root().child(0);
    const glm::vec3 eye = s.cam->global_position();
    const glm::vec3 target{1.5f, 1.0f, -1.0f};
    for (int i = 0; i < 6; ++i) {
        auto& plain = root.add<PickArea>("Plain", PickShape::box(glm::vec3(0.05f)));
        plain.set_position(glm::mix(eye, target, 0.3f + 0.1f * static_cast<float>(i)));
    }
    const glm::vec2 at = s.cam->world_to_screen(target, VIEWPORT);
    for (auto _ : state) benchmark::DoNotOptimize(s.input.pick_area(at, PointerInput::INTERACT_MARK));
}
BENCHMARK(BM_PickPastSixAreas)->Unit(benchmark::kMicrosecond);

}  // namespace
