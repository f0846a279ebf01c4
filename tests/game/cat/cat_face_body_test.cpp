// The eyes and the mouth on the generated cat: the lids flatten its eye bones, pupils and glow
// reach its eye material, and the mouth's parts sit in its head and follow its jaw.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/rng.h"
#include "cat_body_fixture.h"
#include "engine/render/shader_material.h"
#include "game/cat/cat_eyes.h"
#include "game/cat/cat_mouth.h"

namespace fellnest {
namespace {

using test::BuiltCat;

const std::filesystem::path BUILT_RES = FELLNEST_BUILT_RES;

TEST(CatFaceOnTheModel, LidsPupilsAndGlowReachTheBody) {
    BuiltCat cat(BUILT_RES);
    Skeleton3D* s = cat.body.skeleton();
    ASSERT_NE(s, nullptr);
    const int left = cat.body.bone_index("eye.L");
    const int right = cat.body.bone_index("eye.R");
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);
    ASSERT_NE(cat.body.eye_material(), nullptr);

    Rng rng(1);
    CatEyes eyes;
    CatAnimInput in;
    in.mood = "hungry";
    for (int i = 0; i < 60; ++i) apply_eyes(cat.body, eyes.update(1.0f / 30.0f, 0.05f, in, true, rng));
    EXPECT_NEAR(s->bone_pose(left).scale.y, 0.05f, 1e-3f);
    EXPECT_NEAR(s->bone_pose(right).scale.y, 0.05f, 1e-3f);
    EXPECT_EQ(s->bone_pose(left).scale.x, 1.0f);
    const auto& eye = *cat.body.eye_material();
    EXPECT_FLOAT_EQ(*eye.parameters.get<float>("pupil_width"), *eyes.pupil_sent);
    EXPECT_FLOAT_EQ(*eye.parameters.get<float>("glow"), 0.12f);

    // Awake again, the lids open fully and then leave the bones alone.
    for (int i = 0; i < 30; ++i) apply_eyes(cat.body, eyes.update(1.0f / 30.0f, 1.0f, in, true, rng));
    EXPECT_NEAR(s->bone_pose(left).scale.y, 1.0f, 1e-3f);
}

TEST(CatFaceOnTheModel, TheMouthSitsInTheHeadAndOpensWithTheJaw) {
    BuiltCat cat(BUILT_RES);
    Skeleton3D* s = cat.body.skeleton();
    ASSERT_NE(s, nullptr);
    CatMouth mouth(s);
    mouth.build();
    ASSERT_TRUE(mouth.built());
    const int head = s->find_bone("head");
    const int jaw = s->find_bone("jaw");
    const glm::vec3 head_origin = glm::vec3(s->bone_global_rest(head)[3]);
    const glm::vec3 hinge = glm::vec3(s->bone_global_rest(jaw)[3]);
    // The top of the mouth lies ahead of the jaw's hinge and below the head's eyes.
    EXPECT_GT(MOUTH_TOP.z, hinge.z);
    EXPECT_GT(MOUTH_TOP.z, head_origin.z);
    EXPECT_LT(MOUTH_TOP.y, glm::vec3(s->bone_global_rest(s->find_bone("eye.L"))[3]).y);

    CatAnimInput in;
    const glm::vec3 closed = glm::vec3(s->bone_global_pose(jaw)[3]);
    mouth.update(0.1f, in, 0.5f);
    EXPECT_TRUE(mouth.cavity()->visible());
    const glm::vec3 chin = glm::vec3(s->bone_global_pose(jaw)[3]);
    // Down in the head's frame, so the head's scale from the breed scales the drop too.
    EXPECT_NEAR(closed.y - chin.y, CHIN_DROP * s->bone_pose(head).scale.y, 1e-6f);
    EXPECT_NEAR(closed.z, chin.z, 1e-6f);
    // Posing the jaw open carries the tongue down with it; the cavity stays with the head.
    const glm::vec3 tongue_before = mouth.tongue()->global_position();
    const glm::vec3 cavity_before = mouth.cavity()->global_position();
    cat.body.apply_bone("jaw", {0.5f, 0.0f, 0.0f});
    mouth.update(0.1f, in, 0.5f);
    EXPECT_LT(mouth.tongue()->global_position().y, tongue_before.y - 0.003f);
    EXPECT_NEAR(glm::distance(mouth.cavity()->global_position(), cavity_before), 0.0f, 1e-6f);
}

}  // namespace
}  // namespace fellnest
