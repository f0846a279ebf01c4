// The animator's tick: where the rig settles in each pose, lying down step by step, bones eased
// quickly or slowly, the settled cat's every third frame, the clips blending in and out over the
// generated cat, and the view that runs its animator.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/render/skeleton_3d.h"
#include "game/cat/cat_animator.h"
#include "game/cat/cat_clips.h"
#include "game/cat/cat_models.h"
#include "game/cat/cat_mouth.h"
#include "game/cat/cat_view.h"
#include "game/cat/cat_voice.h"
#include "game/data/cat_data.h"
#include "tests/game/cat/cat_body_fixture.h"

namespace fellnest {
namespace {

using B = PoseBone;
using State = CatState;
constexpr float PI = 3.14159265358979f;
constexpr float DT = 1.0f / 30.0f;
const std::filesystem::path BUILT_RES = FELLNEST_BUILT_RES;

// An animator and the cat it reads, ticked frame by frame with the cat's clocks running.
struct Ticks {
    CatAnimator anim;
    CatAnimInput in;
    std::uint64_t frame = 0;

    explicit Ticks(State state, CatClips* clips = nullptr, CatBody* body = nullptr, std::uint64_t seed = 7)
        : anim(clips, body, seed) {
        in.state = state;
    }
    void tick(float dt = DT) {
        in.time += dt;
        in.state_age += dt;
        anim.animate(in, dt, frame++);
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    void run(float seconds) { ticks(static_cast<int>(std::lround(seconds / DT))); }
    void enter(State state) {
        in.state = state;
        in.state_age = 0.0f;
    }
};

TEST(CatAnimator, TheRigSettlesWhereEachPosePlacesIt) {
    struct Case {
        const char* what;
        State state;
        std::string_view phase;  // litter
        float toy_height;        // swat; < 0 for no toy
        float x, y, z, roll, pitch, eyes;
    };
    const Case cases[] = {
        {"sit", State::SIT, "", -1.0f, 0.0f, 0.0562f, -0.0665f, 0.0f, 1.0f, 1.0f},
        {"scratching post", State::SCRATCH_POST, "", -1.0f, 0.0f, 0.1253f, 0.0605f, 0.0f, 0.9f, 0.6f},
        {"roll", State::ROLL, "", -1.0f, 0.0f, 0.32f, 0.0f, PI, 0.0f, 0.6f},
        {"sleep", State::SLEEP, "", -1.0f, 0.25f, 0.06f, 0.0f, PI / 2.0f, 0.0f, 0.05f},
        {"lounge", State::LOUNGE, "", -1.0f, 0.25f, 0.06f, 0.0f, PI / 2.0f, 0.0f, 0.4f},
        {"loaf", State::LOAF, "", -1.0f, 0.0f, -0.115f, 0.0f, 0.0f, 0.0f, 0.55f},
        {"litter squat", State::LITTER, "squat", -1.0f, 0.0f, -0.0373f, -0.0053f, 0.0f, 0.28f, 0.45f},
        {"litter dig", State::LITTER, "dig", -1.0f, 0.0f, -0.045f, 0.0f, 0.0f, 0.0f, 1.0f},
        {"swat rearing", State::SWAT, "", 0.3f, 0.0f, 0.1202f, 0.0544f, 0.0f, 0.85f, 1.0f},
        {"swat low", State::SWAT, "", 0.05f, 0.0f, -0.055f, 0.0f, 0.0f, 0.0f, 1.0f},
        {"drink", State::DRINK, "", -1.0f, 0.0f, -0.03f, 0.0f, 0.0f, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        Ticks t(c.state);
        t.in.litter_phase = c.phase;
        t.in.has_play_target = c.toy_height >= 0.0f;
        t.in.play_target_height = c.toy_height;
        t.run(10.0f);
        const CatAnimator::Rig& rig = t.anim.rig();
        EXPECT_NEAR(rig.x, c.x, 5e-4f) << c.what;
        EXPECT_NEAR(rig.y, c.y, 5e-4f) << c.what;
        EXPECT_NEAR(rig.z, c.z, 5e-4f) << c.what;
        EXPECT_NEAR(rig.roll, c.roll, 5e-4f) << c.what;
        EXPECT_NEAR(rig.pitch, c.pitch, 5e-4f) << c.what;
        EXPECT_NEAR(t.anim.eye_openness(), c.eyes, 1e-5f) << c.what;
    }
}

TEST(CatAnimator, EnteringSleepSitsCrouchesAndThenLiesCurled) {
    Ticks t(State::IDLE);
    t.run(3.0f);
    t.enter(State::SLEEP);
    t.run(0.3f);
    EXPECT_EQ(t.anim.pose().pose, State::SIT);
    EXPECT_NEAR(t.anim.rig_targets().pitch, SIT_PITCH, 1e-6f);
    t.run(0.6f);
    EXPECT_EQ(t.anim.pose().pose, State::STALK);
    EXPECT_NEAR(t.anim.rig_targets().y, -0.115f, 1e-6f);
    EXPECT_EQ(t.anim.rig_targets().roll, 0.0f);
    t.run(0.4f);
    EXPECT_TRUE(t.anim.pose().lying);
    EXPECT_NEAR(t.anim.rig_targets().roll, PI / 2.0f, 1e-6f);
    EXPECT_LT(t.anim.rig().roll, PI / 2.0f);  // on its way over
    t.run(3.0f);
    EXPECT_NEAR(t.anim.rig().roll, PI / 2.0f, 1e-3f);
    EXPECT_NEAR(t.anim.bone(B::spine).x, 0.7f, 1e-3f);
    EXPECT_NEAR(t.anim.bone(B::head).z, 0.25f, 1e-3f);
    EXPECT_NEAR(t.anim.bone(B::thigh_L).x, -1.35f, 1e-3f);
}

TEST(CatAnimator, ThePurrShiverRidesOnTheRigAndBreathingScalesItsHeight) {
    Ticks t(State::REACT);
    t.in.body_scale = 0.9f;
    t.run(5.0f);
    // The eased x is 0, so what is left is the shiver of this tick.
    EXPECT_NEAR(t.anim.rig().x, std::sin(t.in.time * 70.0f) * 0.0012f, 1e-6f);
    EXPECT_NEAR(t.anim.rig().scale.y, (1.0f + std::sin(t.in.time * 2.8f) * 0.012f) * 0.9f, 1e-6f);
    EXPECT_NEAR(t.anim.rig().scale.x, 0.9f, 1e-6f);
    Ticks quiet(State::SIT);
    quiet.run(5.0f);
    EXPECT_NEAR(quiet.anim.rig().x, 0.0f, 1e-6f);
}

TEST(CatAnimator, BonesFollowQuicklyInTheFastStates) {
    // One tick of a tenth of a second from rest: 0.6 of the way in a sitting cat, all of it
    // (clamped) while walking.
    Ticks sit(State::SIT);
    sit.tick(0.1f);
    EXPECT_NEAR(sit.anim.bone(B::thigh_L).x, (-1.2f + SIT_PITCH) * 0.6f, 1e-5f);
    Ticks walk(State::WALK);
    walk.in.gait = 1.0f;
    walk.in.stride_phase = PI / 2.0f;
    walk.tick(0.05f);
    EXPECT_NEAR(walk.anim.bone(B::upperarm_L).x, 0.42f * 0.7f, 1e-5f);
}

TEST(CatAnimator, ASettledLyingCatPosesItsBonesEveryThirdFrameWithTheTimeSummed) {
    Ticks t(State::SLEEP);
    t.run(3.0f);  // settled: lying for more than 2.2 s
    ASSERT_TRUE(t.anim.settled());
    int posed = 0;
    for (int i = 0; i < 30; ++i) {
        t.tick();
        const bool its_frame = (t.frame - 1 + static_cast<std::uint64_t>(t.anim.frame_slot())) % 3 == 0;
        EXPECT_EQ(t.anim.posed_bones(), its_frame) << i;
        if (t.anim.posed_bones()) {
            ++posed;
            EXPECT_NEAR(t.anim.bone_time(), 3.0f * DT, 1e-5f);
        }
    }
    EXPECT_EQ(posed, 10);

    // A touch wakes the bones up at once; the first update takes what the skipped ones left.
    t.in.touch_active = true;
    for (int i = 0; i < 3; ++i) {
        t.tick();
        EXPECT_TRUE(t.anim.posed_bones());
        if (i > 0) {
            EXPECT_NEAR(t.anim.bone_time(), DT, 1e-5f) << i;
        }
    }
}

TEST(CatAnimator, ASettledCatAnimatedEveryThirdFrameOffScreenStillPoses) {
    // Called on frames that all miss its slot, it poses on every third call instead of never.
    for (std::uint64_t seed = 1; seed < 12; ++seed) {
        CatAnimator anim(nullptr, nullptr, seed);
        CatAnimInput in;
        in.state = State::SLEEP;
        in.state_age = 10.0f;
        const std::uint64_t miss = static_cast<std::uint64_t>(anim.frame_slot() == 0 ? 1 : 0);
        int posed = 0;
        for (std::uint64_t frame = miss; frame < miss + 90; frame += 3) {
            anim.animate(in, 3.0f * DT, frame);
            if (anim.posed_bones()) {
                ++posed;
                EXPECT_NEAR(anim.bone_time(), 9.0f * DT, 1e-5f);
            }
        }
        EXPECT_EQ(posed, 10) << seed;
    }
}

TEST(CatAnimator, WithoutClipsEveryStateStaysProcedural) {
    RealFileSystem fs;
    Log log;
    CatClips none(fs, BUILT_RES, log, true);
    Ticks t(State::LOUNGE, &none);
    t.run(3.0f);
    EXPECT_TRUE(t.anim.clip().empty());
    EXPECT_EQ(t.anim.clip_weight(), 0.0f);
    EXPECT_NEAR(t.anim.rig().roll, PI / 2.0f, 1e-3f);
}

TEST(CatAnimator, AClipBlendsInOverTheProceduralPoseAndOutBackToRest) {
    fellnest::test::BuiltCat cat(BUILT_RES);
    ASSERT_NE(cat.body.skeleton(), nullptr);
    CatClips clips(cat.fs, BUILT_RES, cat.log);
    ASSERT_TRUE(clips.has("lie_side"));
    Skeleton3D& skeleton = *cat.body.skeleton();
    const int pelvis = skeleton.find_bone("pelvis");
    ASSERT_GE(pelvis, 0);

    Ticks t(State::IDLE, &clips, &cat.body);
    t.run(1.0f);
    t.enter(State::LOUNGE);
    t.ticks(3);  // 0.1 s
    EXPECT_EQ(t.anim.clip(), "lie_side");
    EXPECT_NEAR(t.anim.clip_weight(), 0.5f, 1e-4f);
    t.ticks(3);
    EXPECT_EQ(t.anim.clip_weight(), 1.0f);
    // The clip carries the body: the rig's own placement shrinks to nothing.
    t.run(3.0f);
    EXPECT_EQ(t.anim.rig_targets().roll, 0.0f);
    EXPECT_EQ(t.anim.rig_targets().x, 0.0f);
    EXPECT_NEAR(t.anim.rig().roll, 0.0f, 1e-4f);
    EXPECT_NEAR(t.anim.rig().y, 0.0f, 1e-4f);
    // The clip moved the pelvis, which no procedural bone does.
    EXPECT_GT(glm::distance(skeleton.bone_pose(pelvis).position, skeleton.bone_rest(pelvis).position), 0.01f);

    t.enter(State::IDLE);
    t.ticks(6);  // 0.2 s of 0.45
    EXPECT_NEAR(t.anim.clip_weight(), 1.0f - 0.2f / 0.45f, 1e-4f);
    EXPECT_EQ(t.anim.clip(), "lie_side");  // fading, not gone
    t.ticks(7);
    EXPECT_GT(t.anim.clip_weight(), 0.0f);
    t.tick();
    EXPECT_EQ(t.anim.clip_weight(), 0.0f);
    EXPECT_TRUE(t.anim.clip().empty());
    EXPECT_TRUE(t.anim.clip_pose().bones.empty());
    EXPECT_EQ(skeleton.bone_pose(pelvis).position, skeleton.bone_rest(pelvis).position);
    const glm::quat rest = skeleton.bone_rest(pelvis).rotation;
    EXPECT_NEAR(std::abs(glm::dot(skeleton.bone_pose(pelvis).rotation, rest)), 1.0f, 1e-6f);
}

TEST(CatAnimator, TheStretchesPlayTheirClipsByTheActionsProgress) {
    RealFileSystem fs;
    Log log;
    CatClips clips(fs, BUILT_RES, log);
    ASSERT_TRUE(clips.has("stretch"));
    Ticks t(State::IDLE, &clips);
    t.in.action = "stretch";
    t.in.action_progress = 0.5f;
    t.tick();
    EXPECT_EQ(t.anim.clip(), "stretch");
    ClipPose half;
    clips.sample("stretch", 0.5f * clips.length("stretch"), half);
    ASSERT_FALSE(half.bones.empty());
    ASSERT_EQ(t.anim.clip_pose().bones.size(), half.bones.size());
    for (std::size_t i = 0; i < half.bones.size(); ++i) {
        EXPECT_NEAR(std::abs(glm::dot(t.anim.clip_pose().bones[i].rotation, half.bones[i].rotation)), 1.0f, 1e-6f);
    }
    // In LOUNGE only the state's clip counts, whatever the action.
    t.enter(State::LOUNGE);
    t.tick();
    EXPECT_EQ(t.anim.clip(), "lie_side");
}

TEST(CatAnimator, AViewWithABodyRunsItsAnimatorEveryFrame) {
    RealFileSystem fs;
    Log log;
    CatModels models(fs, BUILT_RES, log);
    CatClips clips(fs, BUILT_RES, log);
    CatData brumo = create_family_member("brumo", "player", 0.0);
    ASSERT_EQ(brumo.appearance.bent_paw, "front_left");
    CatView view;
    CatBodySetup setup;
    setup.models = &models;
    setup.clips = &clips;
    view.setup(brumo, setup);
    ASSERT_NE(view.animator(), nullptr);
    ASSERT_NE(view.body(), nullptr);
    view.debug_force_state("sit");
    for (int i = 0; i < 105; ++i) view._live(DT);  // before its first idle action

    const CatAnimator& anim = *view.animator();
    EXPECT_NEAR(anim.rig().pitch, SIT_PITCH, 1e-3f);
    // The rig node stands as the animator placed it.
    const Node& rig = *view.body()->rig();
    EXPECT_NEAR(rig.position().y, anim.rig().y, 1e-6f);
    EXPECT_NEAR(std::abs(glm::dot(rig.rotation(), anim.rig().rotation())), 1.0f, 1e-6f);
    // Brumo's bent paw is held up, and the skeleton shows it.
    EXPECT_NEAR(anim.bone(B::forearm_L).x, 0.55f, 1e-3f);
    const Skeleton3D& skeleton = *view.body()->skeleton();
    const int forearm = skeleton.find_bone("forearm.L");
    EXPECT_LT(std::abs(glm::dot(skeleton.bone_pose(forearm).rotation, skeleton.bone_rest(forearm).rotation)), 0.99f);
    ASSERT_NE(view.mouth(), nullptr);
    EXPECT_TRUE(view.mouth()->built());

    // Without a body there is nothing to animate.
    CatView bare;
    CatData nelka = create_family_member("nelka", "player", 0.0);
    bare.setup(nelka);
    EXPECT_EQ(bare.animator(), nullptr);
}

// Nelka with the generated body and no clips, her voice silent.
struct NelkaWithABody : ::testing::Test {
    RealFileSystem fs;
    Log log;
    CatModels models{fs, BUILT_RES, log};
    CatData nelka = create_family_member("nelka", "player", 0.0);
    CatView view;

    void SetUp() override {
        CatBodySetup setup;
        setup.models = &models;
        view.setup(nelka, setup);
    }
};

TEST_F(NelkaWithABody, AMeowOpensTheMouthThroughTheJawAndItShutsAfter) {
    // A silent voice: the mouth moves all the same.
    ASSERT_NE(view.mouth(), nullptr);
    view.debug_force_state("sit");
    const auto frame = [this] {
        view._live(DT);
        view.voice()->update(DT);
    };
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_LT(view.animator()->bone(B::jaw).x, 0.01f);
    view.say("Miau!");
    float jaw = 0.0f;
    float mouth = 0.0f;
    for (float t = 0.0f; t < CatVoice::VOICE_SECONDS; t += DT) {
        frame();
        jaw = std::max(jaw, view.animator()->bone(B::jaw).x);
        mouth = std::max(mouth, view.mouth()->state().mouth_open);
    }
    EXPECT_GT(jaw, 0.25f);
    EXPECT_GT(mouth, 0.5f) << "the mouth opens with the jaw";
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_LT(view.animator()->bone(B::jaw).x, 0.02f);
    EXPECT_LT(view.mouth()->state().mouth_open, 0.04f) << "and shuts after";
}

TEST_F(NelkaWithABody, OnZoomiesSheRunsWithTheWidestStride) {
    view.set_position({6.0f, 0.0f, 6.0f});  // far from every wander point
    ASSERT_TRUE(view.debug_do("zoomies"));
    for (int i = 0; i < 45; ++i) view._live(DT);
    ASSERT_EQ(view._state, State::WALK);
    EXPECT_NEAR(view.motion.gait_amount(), 1.6f, 1e-4f);
    float swing = 0.0f;
    for (int i = 0; i < 30; ++i) {
        view._live(DT);
        swing = std::max(swing, std::abs(view.animator()->targets()[B::upperarm_R].x));
    }
    // A walk swings 0.42 at most; a run reaches further.
    EXPECT_GT(swing, 0.45f);
    EXPECT_LE(swing, 0.12f + 0.3f + 0.12f * 0.6f + 1e-4f);
}

}  // namespace
}  // namespace fellnest
