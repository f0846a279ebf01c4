// The mouth: how far it opens against the jaw, the tongue by idle action and drinking, the
// parts shown, and the parts on a skeleton (the chin's drop straight down, whatever the bones'
// rests).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/ext/quaternion_trigonometric.hpp>

#include "engine/render/mesh_instance.h"
#include "engine/render/skeleton_3d.h"
#include "game/cat/cat_face.h"
#include "game/cat/cat_mouth.h"

namespace fellnest {
namespace {

TEST(CatMouth, OpeningAgainstTheJaw) {
    struct Case {
        float jaw;
        float open;
        bool cavity, fangs, tongue;
    };
    const Case cases[] = {
        {0.0f, 0.0f, false, false, false},
        {0.015f, 0.03f, false, false, false},
        {0.03f, 0.06f, true, false, false},
        {0.1f, 0.2f, true, false, true},  // the tongue shows in a mouth open past 0.1
        {0.2f, 0.4f, true, true, true},
        {0.5f, 1.0f, true, true, true},  // a yawn at its height
        {0.8f, 1.0f, true, true, true},
        {-0.2f, 0.0f, false, false, false},
    };
    for (const Case& c : cases) {
        MouthState state;
        const MouthShape s = mouth_step(state, 1.0f / 30.0f, 0.0f, c.jaw, 0.0f, false);
        EXPECT_NEAR(s.mouth_open, c.open, 1e-6f) << c.jaw;
        EXPECT_EQ(s.cavity_visible, c.cavity) << c.jaw;
        EXPECT_EQ(s.fangs_visible, c.fangs) << c.jaw;
        EXPECT_EQ(s.tongue_visible, c.tongue) << c.jaw;
        EXPECT_NEAR(s.chin_drop, 0.005f * c.open, 1e-7f) << c.jaw;
        const float h = 0.003f + 0.027f * c.open;
        EXPECT_NEAR(s.cavity_scale.y, h, 1e-7f) << c.jaw;
        EXPECT_NEAR(s.cavity_scale.x, 0.032f * (0.7f + 0.3f * c.open), 1e-7f) << c.jaw;
        EXPECT_EQ(s.cavity_scale.z, 0.012f);
        EXPECT_NEAR(s.cavity_position.y, -h / 2.0f, 1e-7f) << c.jaw;
    }
    // A full yawn: the cavity 3 cm high.
    MouthState yawn;
    EXPECT_NEAR(mouth_step(yawn, 0.02f, 0.0f, 0.5f, 0.0f, false).cavity_scale.y, 0.03f, 1e-7f);
}

TEST(CatMouth, TheTongueOpensTheMouthALittleOnItsOwn) {
    MouthState state;
    MouthShape s = mouth_step(state, 0.02f, 0.65f, 0.0f, 0.0f, false);
    EXPECT_NEAR(s.tongue_out, 0.65f * 0.36f, 1e-6f);  // eased by 18 per second
    for (int i = 0; i < 30; ++i) s = mouth_step(state, 0.02f, 0.65f, 0.0f, 0.0f, false);
    EXPECT_NEAR(s.tongue_out, 0.65f, 1e-5f);
    EXPECT_NEAR(s.mouth_open, 0.26f, 1e-5f);
    EXPECT_TRUE(s.tongue_visible);
    EXPECT_FALSE(s.fangs_visible);
    EXPECT_NEAR(s.tongue_position.z, 0.004f + 0.018f * 0.65f, 1e-6f);
    EXPECT_NEAR(s.tongue_position.y, -0.002f * 0.65f, 1e-6f);
    EXPECT_NEAR(s.tongue_turn.x, 0.18f * 0.65f, 1e-6f);
    EXPECT_EQ(s.tongue_turn.y, 0.0f);
    s = mouth_step(state, 0.02f, 0.65f, 0.0f, 0.2f, true);  // licking the lips swings it
    EXPECT_NEAR(s.tongue_turn.y, std::sin(1.2f) * 0.5f, 1e-6f);
    // A tongue only a little out shows, in a mouth too closed to show it otherwise.
    MouthState tip;
    tip.tongue_out = 0.06f;
    s = mouth_step(tip, 0.0f, 0.06f, 0.0f, 0.0f, false);
    EXPECT_TRUE(s.tongue_visible);
    EXPECT_FALSE(s.cavity_visible);
}

TEST(CatMouth, TongueByIdleAction) {
    struct Case {
        const char* what;
        CatState state;
        std::string_view action;
        float progress;
        float time;
        float expected;
    };
    const float flick = std::max(0.0f, std::sin(0.1f * 14.0f));
    const Case cases[] = {
        {"groom, paw on its way up", CatState::SIT, "groom", 0.05f, 0.1f, 0.0f},
        {"groom, licking the paw", CatState::SIT, "groom", 0.2f, 0.1f, 0.45f + 0.4f * flick},
        {"groom, wiping the face", CatState::SIT, "groom", 0.5f, 0.1f, 0.0f},
        {"groom, licking again", CatState::SIT, "groom", 0.65f, 0.1f, 0.45f + 0.4f * flick},
        {"groom, the second wipe", CatState::SIT, "groom", 0.8f, 0.1f, 0.0f},
        {"licking the flank", CatState::SIT, "lick_flank", 0.5f, 0.1f, 0.4f + 0.45f * std::sin(0.7f)},
        {"licking the lips", CatState::IDLE, "lick_lips", 0.5f, 0.1f, 0.65f},
        {"grooming another cat", CatState::IDLE, "groom_other", 0.5f, 0.1f, 0.4f + 0.45f * flick},
        {"drinking", CatState::DRINK, "", 0.0f, 0.05f, 0.7f * std::sin(0.9f)},
        {"drinking, between laps", CatState::DRINK, "", 0.0f, 0.2f, 0.0f},
        {"drinking, licking its lips", CatState::DRINK, "lick_lips", 0.5f, 0.2f, 0.65f},
        {"yawning", CatState::SIT, "yawn", 0.5f, 0.1f, 0.0f},
        {"standing", CatState::IDLE, "", 0.0f, 0.1f, 0.0f},
    };
    for (const Case& c : cases) {
        CatAnimInput in;
        in.state = c.state;
        in.action = c.action;
        in.action_progress = c.progress;
        in.time = c.time;
        EXPECT_NEAR(tongue_target(in), c.expected, 1e-6f) << c.what;
    }
}

TEST(CatMouth, DrinkingLapsAboutThreeTimesASecond) {
    // The drinking head lowers the jaw a little with each lap; the tongue goes out with it.
    CatAnimInput in;
    in.state = CatState::DRINK;
    PoseChoice pose;
    pose.pose = CatState::DRINK;
    MouthState state;
    const float dt = 1.0f / 60.0f;
    int laps = 0;
    bool out = false;
    float widest = 0.0f;
    const int frames = 600;  // ten seconds
    for (int i = 0; i < frames; ++i) {
        in.time = static_cast<float>(i) * dt;
        BoneTargets t;
        neck_head_targets(in, pose, {}, t);
        const MouthShape s = mouth_step(state, dt, tongue_target(in), t[PoseBone::jaw].x, in.time, false);
        widest = std::max(widest, s.mouth_open);
        if (!out && s.tongue_out > 0.3f) {
            ++laps;
            out = true;
        } else if (out && s.tongue_out < 0.1f) {
            out = false;
        }
    }
    EXPECT_NEAR(laps, 18.0f / (2.0f * 3.14159265f) * 10.0f, 1.0f);  // 2.9 a second
    EXPECT_GT(widest, 0.2f);
}

// A head turned at rest, and a jaw under it: the chin still drops along the skeleton's down.
struct MouthSkeleton {
    Skeleton3D skeleton{"Skeleton"};
    int head = -1;
    int jaw = -1;
    explicit MouthSkeleton(bool with_jaw = true, bool with_head = true) {
        const int root = skeleton.add_bone("root", -1);
        const int neck = skeleton.add_bone("neck", root, {{0.0f, 0.25f, 0.12f}, glm::angleAxis(0.4f, glm::vec3(1, 0, 0)), glm::vec3(1.0f)});
        const int parent = with_head ? (head = skeleton.add_bone("head", neck, {{0.0f, 0.04f, 0.03f}, glm::angleAxis(-0.9f, glm::normalize(glm::vec3(1, 1, 0))), glm::vec3(1.0f)})) : neck;
        if (with_jaw) jaw = skeleton.add_bone("jaw", parent, {{0.0f, -0.01f, 0.02f}, glm::angleAxis(0.3f, glm::vec3(0, 0, 1)), glm::vec3(1.0f)});
    }
};

TEST(CatMouth, NoMouthWithoutJawOrHead) {
    for (const bool jaw : {false, true}) {
        MouthSkeleton s(jaw, !jaw);
        CatMouth mouth(&s.skeleton);
        mouth.build();
        EXPECT_FALSE(mouth.built());
        EXPECT_EQ(s.skeleton.child_count(), 0u);
        CatAnimInput in;
        mouth.update(0.1f, in, 0.5f);  // nothing to move, nothing breaks
        EXPECT_EQ(mouth.shape().mouth_open, 0.0f);
    }
    CatMouth none(nullptr);
    none.build();
    EXPECT_FALSE(none.built());

    // A skeleton freed under a built mouth takes the parts with it; the mouth then rests.
    auto gone = std::make_unique<MouthSkeleton>();
    CatMouth orphan(&gone->skeleton);
    orphan.build();
    ASSERT_TRUE(orphan.built());
    gone.reset();
    EXPECT_FALSE(orphan.built());
    CatAnimInput in;
    orphan.update(0.1f, in, 0.5f);
    EXPECT_EQ(orphan.shape().mouth_open, 0.0f);
}

TEST(CatMouth, PartsHangOnHeadAndJawAndTheChinDrops) {
    MouthSkeleton s;
    CatMouth mouth(&s.skeleton);
    mouth.build();
    ASSERT_TRUE(mouth.built());
    ASSERT_NE(mouth.cavity(), nullptr);
    EXPECT_FALSE(mouth.cavity()->visible());
    EXPECT_FALSE(mouth.fangs()->visible());
    EXPECT_FALSE(mouth.tongue()->visible());
    EXPECT_EQ(mouth.cavity()->cast_shadow(), CastShadow::Off);

    // The head's anchor sits at the top of the mouth while the skeleton rests.
    const glm::vec3 top = glm::vec3(mouth.cavity()->parent()->global_transform()[3]);
    EXPECT_NEAR(glm::distance(top, MOUTH_TOP), 0.0f, 1e-6f);
    const glm::vec3 tongue_anchor = glm::vec3(mouth.tongue()->parent()->global_transform()[3]);
    EXPECT_NEAR(glm::distance(tongue_anchor, MOUTH_TOP + glm::vec3(0.0f, -0.006f, -0.012f)), 0.0f, 1e-6f);

    const glm::vec3 jaw_rest = glm::vec3(s.skeleton.bone_global_rest(s.jaw)[3]);
    CatAnimInput in;
    mouth.update(0.1f, in, 0.5f);  // a yawn
    EXPECT_TRUE(mouth.cavity()->visible());
    EXPECT_TRUE(mouth.fangs()->visible());
    EXPECT_TRUE(mouth.tongue()->visible());
    EXPECT_NEAR(mouth.cavity()->scale().y, 0.03f, 1e-7f);
    const glm::vec3 dropped = glm::vec3(s.skeleton.bone_global_pose(s.jaw)[3]) - jaw_rest;
    EXPECT_NEAR(dropped.x, 0.0f, 1e-6f);
    EXPECT_NEAR(dropped.y, -CHIN_DROP, 1e-6f);
    EXPECT_NEAR(dropped.z, 0.0f, 1e-6f);
    // The tongue's anchor went down with the jaw.
    const glm::vec3 moved = glm::vec3(mouth.tongue()->parent()->global_transform()[3]) - tongue_anchor;
    EXPECT_NEAR(moved.y, -CHIN_DROP, 1e-6f);

    // Closed again: the parts hide and the jaw is back at rest.
    mouth.update(0.1f, in, 0.0f);
    EXPECT_FALSE(mouth.cavity()->visible());
    EXPECT_FALSE(mouth.fangs()->visible());
    EXPECT_FALSE(mouth.tongue()->visible());
    EXPECT_NEAR(glm::distance(glm::vec3(s.skeleton.bone_global_pose(s.jaw)[3]), jaw_rest), 0.0f, 1e-7f);
}

}  // namespace
}  // namespace fellnest
