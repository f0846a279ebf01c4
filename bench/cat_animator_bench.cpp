// The cats' animation per frame: six cats' animator ticks with their bodies posed (rig, bones,
// clips, eyes and mouth), awake and busy, lying settled (which pose their bones every third
// frame), and the plain pose work alone without bodies.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "game/cat/cat_animator.h"
#include "game/cat/cat_clips.h"
#include "game/cat/cat_models.h"
#include "game/cat/cat_mouth.h"
#include "game/data/cat_data.h"
#include "game/data/family.h"

namespace {

using namespace fellnest;
using State = CatState;

constexpr int CATS = 6;
constexpr float DT = 1.0f / 60.0f;

struct Assets {
    RealFileSystem fs;
    Log log{[](LogLevel, std::string_view) {}};
    CatModels models{fs, FELLNEST_BENCH_RES_DIR, log};
    CatClips clips{fs, FELLNEST_BENCH_RES_DIR, log};
};

// One cat with its body and mouth, or the animator alone.
struct AnimatedCat {
    CatData cat;
    Node view{"View"};
    std::unique_ptr<CatBody> body;
    std::unique_ptr<CatMouth> mouth;
    std::unique_ptr<CatAnimator> anim;
    CatAnimInput in;

    AnimatedCat(Assets& assets, int i, bool with_body)
        : cat(create_family_member(FAMILY[static_cast<std::size_t>(i) % FAMILY.size()].id, "player", 0.0)) {
        if (with_body) {
            body = std::make_unique<CatBody>(view, cat, &assets.models, [] { return 16; });
            body->build();
            mouth = std::make_unique<CatMouth>(body->skeleton());
            mouth->build();
        }
        anim = std::make_unique<CatAnimator>(&assets.clips, body.get(), static_cast<std::uint64_t>(i) + 1);
        anim->set_mouth(mouth.get());
        in.has_camera = true;
        in.camera_local = {0.4f, 1.2f, 2.5f};
        in.mood = "happy";
    }
    void tick(std::uint64_t frame) {
        in.time += DT;
        in.state_age += DT;
        in.stride_phase += DT * 7.0f;
        if (!in.action.empty()) {
            in.action_progress += DT / 7.0f;
            if (in.action_progress > 1.0f) in.action_progress = 0.0f;
        }
        anim->animate(in, DT, frame);
    }
};

// Walking, running after a toy, sitting and grooming, kneading, eating, scratching.
void busy(AnimatedCat& c, int i) {
    static constexpr std::array<State, CATS> STATES = {State::WALK, State::CHASE, State::SIT,
                                                       State::IDLE, State::EAT, State::SCRATCH_POST};
    c.in.state = STATES[static_cast<std::size_t>(i)];
    c.in.gait = c.in.state == State::WALK ? 1.0f : c.in.state == State::CHASE ? 1.6f : 0.0f;
    if (c.in.state == State::SIT) c.in.action = "groom";
    if (c.in.state == State::IDLE) c.in.action = "knead";
    if (c.in.state == State::CHASE) {
        c.in.has_play_target = true;
        c.in.play_target_local = {0.1f, 0.0f, 0.8f};
    }
}

void asleep(AnimatedCat& c, int) { c.in.state = State::SLEEP; }

void run_cats(benchmark::State& state, bool with_body, void (*pose)(AnimatedCat&, int)) {
    Assets assets;
    std::vector<std::unique_ptr<AnimatedCat>> cats;
    for (int i = 0; i < CATS; ++i) {
        cats.push_back(std::make_unique<AnimatedCat>(assets, i, with_body));
        if (with_body && cats.back()->body->skeleton() == nullptr) state.SkipWithError("no cat model");
        pose(*cats.back(), i);
    }
    std::uint64_t frame = 0;
    for (; frame < 600; ++frame) {  // ten seconds in: settled, clips and scratch grown
        for (auto& c : cats) c->tick(frame);
    }
    for (auto _ : state) {
        for (auto& c : cats) c->tick(frame);
        ++frame;
        benchmark::DoNotOptimize(cats.front()->anim->bones().angles.data());
    }
}

// A frame of six busy cats, animated and posed.
void BM_SixBusyCats(benchmark::State& state) { run_cats(state, true, busy); }
BENCHMARK(BM_SixBusyCats)->Unit(benchmark::kMicrosecond);

// A frame of six cats asleep and settled: bones every third frame, eyes every frame.
void BM_SixSleepingCats(benchmark::State& state) { run_cats(state, true, asleep); }
BENCHMARK(BM_SixSleepingCats)->Unit(benchmark::kMicrosecond);

// The animation's own work for six busy cats, without bodies to pose.
void BM_SixBusyCatsPlainData(benchmark::State& state) { run_cats(state, false, busy); }
BENCHMARK(BM_SixBusyCatsPlainData)->Unit(benchmark::kMicrosecond);

}  // namespace
