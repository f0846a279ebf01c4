// The face and tail of six cats per bone update as plain data: the tail's mood and bones, the
// look with its glance, neck and head, the walk's nod, the lean into a hand, the ears, the eyes
// and the mouth's step; and the mouth's parts moved on the generated cat's skeleton.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "base/rng.h"
#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/scene/node.h"
#include "game/cat/cat_body.h"
#include "game/cat/cat_ears.h"
#include "game/cat/cat_eyes.h"
#include "game/cat/cat_face.h"
#include "game/cat/cat_models.h"
#include "game/cat/cat_mouth.h"
#include "game/cat/cat_tail.h"
#include "game/data/cat_data.h"
#include "game/data/family.h"

namespace {

using namespace fellnest;

constexpr int CATS = 6;
constexpr float DT = 1.0f / 60.0f;

struct Face {
    CatAnimInput in;
    PoseChoice pose;
    CatGlance glance;
    CatEars ears;
    CatEyes eyes;
    MouthState mouth;
    float ears_back = 0.0f;
};

void face_tick(Face& f, Rng& rng, BoneTargets& t) {
    f.in.time += DT;
    f.in.state_age += DT;
    f.in.stride_phase += DT * 7.0f;
    f.glance.update(DT, rng);
    t = BoneTargets{};
    tail_targets(choose_tail_mood(f.in, f.pose), f.in, t);
    neck_head_targets(f.in, f.pose, look_direction(f.in, f.glance), t);
    walking_bob(f.in, t);
    petting_response(f.in, t);
    f.ears.update(DT, f.ears_back, f.in, t, rng);
    benchmark::DoNotOptimize(f.eyes.update(DT, 1.0f, f.in, true, rng));
    benchmark::DoNotOptimize(mouth_step(f.mouth, DT, tongue_target(f.in), t[PoseBone::jaw].x, f.in.time, false));
}

void BM_FaceOfSixCats(benchmark::State& state) {
    static constexpr std::array<CatState, CATS> STATES = {CatState::WALK, CatState::CHASE, CatState::SIT,
                                                          CatState::PETTED, CatState::DRINK, CatState::SLEEP};
    std::array<Face, CATS> faces;
    for (int i = 0; i < CATS; ++i) {
        Face& f = faces[static_cast<std::size_t>(i)];
        f.in.state = STATES[static_cast<std::size_t>(i)];
        f.in.state_age = 5.0f;
        f.in.mood = "happy";
        f.in.has_camera = true;
        f.in.camera_local = {0.4f, 1.2f, 2.5f};
        f.in.gait = f.in.state == CatState::WALK ? 1.0f : 0.0f;
        f.in.touch_zone = f.in.state == CatState::PETTED ? "head" : "";
        f.in.touch_energy = f.in.state == CatState::PETTED ? 0.7f : 0.0f;
        f.pose = choose_pose(f.in.state, f.in.state_age, false);
    }
    Rng rng(1);
    BoneTargets t;
    for (auto _ : state) {
        for (Face& f : faces) face_tick(f, rng, t);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_FaceOfSixCats);

// The parts of one mouth put on their nodes and the jaw let down, open (a yawn) or shut.
void BM_MouthOnTheModel(benchmark::State& state) {
    RealFileSystem fs;
    Log log{[](LogLevel, std::string_view) {}};
    CatModels models(fs, FELLNEST_BENCH_RES_DIR, log);
    CatData cat = create_family_member("brumo", "player", 0.0);
    Node view("View");
    CatBody body(view, cat, &models, [] { return 4; });
    body.build();
    CatMouth mouth(body.skeleton());
    mouth.build();
    if (!mouth.built()) {
        state.SkipWithError("the generated cat has no mouth");
        return;
    }
    CatAnimInput in;
    const float jaw = state.range(0) != 0 ? 0.5f : 0.0f;
    for (auto _ : state) {
        in.time += DT;
        mouth.update(DT, in, jaw);
        benchmark::DoNotOptimize(mouth.shape());
    }
}
BENCHMARK(BM_MouthOnTheModel)->Arg(0)->Arg(1);

}  // namespace
