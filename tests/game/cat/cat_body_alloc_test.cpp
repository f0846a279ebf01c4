// The body's work of a frame touches no heap once its values are set: new bone angles, clips
// sampled and blended over the pose and faded out, the fur's spring, the hand's press and the
// fur's detail thinned and restored.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "engine/render/skeleton_3d.h"
#include "game/cat/cat_clips.h"
#include "tests/game/cat/cat_body_fixture.h"
#include "tests/support/alloc_counter.h"

namespace fellnest::test {
namespace {

TEST(CatBodyAllocations, SteadyFramesOfPosingClipsFurAndDetailAllocateNothing) {
    BuiltCat cat(FELLNEST_BUILT_RES);
    ASSERT_NE(cat.body.skeleton(), nullptr);
    CatClips clips(cat.fs, FELLNEST_BUILT_RES, cat.log);
    ASSERT_TRUE(clips.has("roll"));
    const CatBody::BoneSet procedural = cat.body.bone_set({"head", "ear.L", "ear.R", "tail_5"});
    const int bones = cat.body.skeleton()->bone_count();
    ClipPose pose;

    auto frame = [&](int f) {
        const float t = static_cast<float>(f) / 60.0f;
        for (int b = 0; b < bones; ++b) cat.body.apply_bone_at(b, {0.2f * std::sin(t + b), 0.1f * std::cos(t), 0.0f});
        clips.sample("roll", clips.clip_time("roll", t), pose);
        cat.body.apply_clip(pose, 0.5f + 0.5f * std::sin(t), procedural);
        if (f % 30 == 0) cat.body.reset_clip_bones(pose, procedural);
        cat.view.set_position({0.3f * std::sin(t), 0.0f, 0.2f * t});
        cat.view.set_euler(0.5f * t, 0.0f);
        cat.body.update_fur_motion(1.0f / 60.0f);
        cat.body.press_fur({0.0f, 0.2f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.5f + 0.5f * std::cos(t));
        if (f % 15 == 0) cat.body.set_fur_detail(f % 30 == 0 ? 0.5f : 1.0f);
        cat.body.skeleton()->bone_global_pose(bones - 1);
    };
    for (int f = 0; f < 60; ++f) frame(f);
    const std::size_t before = fellnest::testing::allocation_count();
    for (int f = 60; f < 240; ++f) frame(f);
    EXPECT_EQ(fellnest::testing::allocation_count() - before, 0u);
}

}  // namespace
}  // namespace fellnest::test
