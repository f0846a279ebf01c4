// Six cats animated frame after frame (sitting and loafing, lounging and rolling with their
// clips, one asleep and settled, one walking), half of them off screen, touch no heap once each
// has run for a while: the rig, the bones, the clips, the eyes and the mouth reuse what they have.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "game/cat/cat_animator.h"
#include "game/cat/cat_clips.h"
#include "game/cat/cat_models.h"
#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"
#include "tests/game/cat/cat_body_fixture.h"
#include "tests/support/alloc_counter.h"

namespace fellnest {
namespace {

using State = CatState;
constexpr float DT = 1.0f / 60.0f;
const std::filesystem::path BUILT_RES = FELLNEST_BUILT_RES;

TEST(CatAnimatorAllocations, SteadyFramesOfSixAnimatedCatsAllocateNothing) {
    RealFileSystem fs;
    Log log;
    CatModels models(fs, BUILT_RES, log);
    CatClips clips(fs, BUILT_RES, log);
    ASSERT_TRUE(clips.has("lie_side"));

    const State states[] = {State::SIT, State::LOUNGE, State::ROLL, State::SLEEP, State::LOAF};
    std::vector<std::unique_ptr<CatData>> cats;
    std::vector<std::unique_ptr<CatView>> views;
    for (std::size_t i = 0; i < std::size(states); ++i) {
        cats.push_back(std::make_unique<CatData>(create_family_member(FAMILY[i % FAMILY.size()].id, "player", 0.0)));
        auto& view = *views.emplace_back(std::make_unique<CatView>());
        CatBodySetup setup;
        setup.models = &models;
        setup.clips = &clips;
        view.setup(*cats.back(), setup);
        ASSERT_NE(view.animator(), nullptr);
        view.debug_force_state(cat_state_name(states[i]));
        view.offscreen = i % 2 == 1;
    }
    // The sixth walks, driven straight through its animator.
    fellnest::test::BuiltCat walker(BUILT_RES);
    CatAnimator walking(&clips, &walker.body, 6);
    CatAnimInput in;
    in.state = State::WALK;
    in.gait = 1.0f;
    std::uint64_t frame = 0;
    auto step = [&] {
        for (auto& view : views) view->_live(DT);
        in.time += DT;
        in.state_age += DT;
        in.stride_phase += DT * 6.0f;
        walking.animate(in, DT, frame++);
    };
    for (int i = 0; i < 60 * 30; ++i) step();  // idle actions have come and gone

    const std::size_t before = testing::allocation_count();
    int posed = 0;
    for (int i = 0; i < 60 * 60; ++i) {
        step();
        posed += views[3]->animator()->posed_bones() ? 1 : 0;
    }
    EXPECT_EQ(testing::allocation_count() - before, 0u);
    EXPECT_EQ(views[1]->animator()->clip(), "lie_side");
    EXPECT_EQ(views[2]->animator()->clip(), "roll");
    EXPECT_TRUE(views[3]->animator()->settled());
    EXPECT_GT(posed, 0);
    EXPECT_NE(walking.bone(PoseBone::upperarm_L).x, 0.0f);
}

}  // namespace
}  // namespace fellnest
