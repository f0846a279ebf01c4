// Cats entering the home scene: one view per cat record, each with its body at its floor point,
// and the family lined up by --family; the fur's detail follows the scene's camera.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"

#include "engine/render/skeleton_3d.h"
#include "game/cat/cat_clips.h"
#include "game/cat/cat_models.h"
#include "game/data/home_data.h"
#include "tests/game/home/main_run.h"

namespace fellnest {
namespace {

const std::filesystem::path BUILT_RES = FELLNEST_BUILT_RES;

struct HomeRun : MainRun {
    CatModels models{fs, BUILT_RES, log};
    CatClips clips{fs, BUILT_RES, log};

    HomeRun() : MainRun(build_cats_flat) {}

    Main& start(MainArgs args = {}) { return MainRun::start(args, 7u, &models, &clips); }
};

TEST(CatSpawn, EveryCatOfTheHomeGetsAViewWithItsBodyOnTheFloor) {
    HomeRun run;
    run.saves.home()->cats.push_back(std::make_shared<CatData>(create_family_member("moffel", "p", run.now)));
    Main& main = run.start();
    ASSERT_EQ(main.views().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        CatView& view = *main.views()[i];
        EXPECT_EQ(view.cat(), run.saves.home()->cats[i].get());
        EXPECT_EQ(view.parent(), main.get_node("Cats"));
        const glm::vec3 p = view.global_position();
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_GE(p.x, Main::SPAWN_X_MIN);
        EXPECT_LE(p.x, Main::SPAWN_X_MAX);
        EXPECT_GE(p.z, Main::SPAWN_Z_MIN);
        EXPECT_LE(p.z, Main::SPAWN_Z_MAX);
        ASSERT_NE(view.body(), nullptr);
        ASSERT_NE(view.body()->rig(), nullptr);
        EXPECT_EQ(view.body()->rig()->parent(), &view);
        EXPECT_EQ(view.body()->shells().size(), static_cast<std::size_t>(run.settings->fur_shells()));
        EXPECT_EQ(view.clips(), &run.clips);
    }
    EXPECT_EQ(run.models.reads(), 1);
    EXPECT_NE(main.views()[0]->body()->skeleton(), main.views()[1]->body()->skeleton());
}

TEST(CatSpawn, TheFamilyStandsInARowFacingTheCamera) {
    HomeRun run;
    MainArgs args;
    args.given = true;
    args.family = true;
    Main& main = run.start(args);
    EXPECT_FALSE(run.saves.saving_enabled());
    ASSERT_EQ(main.views().size(), FAMILY.size());
    for (std::size_t i = 0; i < FAMILY.size(); ++i) {
        SCOPED_TRACE(FAMILY[i].id);
        CatView& view = *main.views()[i];
        EXPECT_EQ(view.cat()->id, FAMILY[i].id);
        EXPECT_EQ(view.cat()->owner_id, run.saves.home()->owner_id);
        const glm::vec3 p = view.global_position();
        EXPECT_NEAR(p.x, -0.9f + 0.45f * static_cast<float>(i), 1e-5f);
        EXPECT_NEAR(p.z, 0.5f, 1e-5f);
        EXPECT_NEAR(std::abs(view.yaw()), glm::pi<float>(), 1e-5f);
        EXPECT_EQ(view._state, CatView::State::SIT);
        ASSERT_NE(view.body(), nullptr);
        // Facing +z, towards the camera: the nose is nearer to it than the tail.
        const Skeleton3D* s = view.body()->skeleton();
        ASSERT_NE(s, nullptr);
        const glm::vec3 head = s->to_global(glm::vec3(s->bone_global_pose(s->find_bone("head"))[3]));
        const glm::vec3 tail = s->to_global(glm::vec3(s->bone_global_pose(s->find_bone("tail_5"))[3]));
        EXPECT_GT(head.z, tail.z);
    }
    EXPECT_EQ(run.saves.home()->cats.size(), FAMILY.size());
    // Sakri is a small cat.
    EXPECT_NEAR(main.views()[4]->body()->rig()->scale().x, 0.82f, 1e-5f);
}

TEST(CatSpawn, TheFursDetailFollowsTheCameraAndTheRoomShown) {
    HomeRun run;
    Main& main = run.start();
    CatView& view = *main.views()[0];
    Camera3D& camera = *main.camera().camera();
    view.set_position({0.0f, 0.0f, 0.0f});
    camera.set_position({0.0f, 1.5f, 3.2f});
    camera.fov = 32.0f;
    view.update_fur_detail();
    EXPECT_FLOAT_EQ(view.body()->fur_detail(), 1.0f);
    // Far across the flat through a wide lens.
    camera.set_position({0.0f, 1.5f, 14.0f});
    camera.fov = 60.0f;
    view.update_fur_detail();
    EXPECT_FLOAT_EQ(view.body()->fur_detail(), 0.5f);
    // In the kitchen while the bedroom is shown: the home scene marks it off screen.
    view.set_position({0.5f, 0.0f, -10.0f});
    run.tree.process(0.6);
    EXPECT_TRUE(view.offscreen);
    EXPECT_FLOAT_EQ(view.body()->fur_detail(), 0.35f);
}

}  // namespace
}  // namespace fellnest
