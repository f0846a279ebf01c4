// The cat's touch zones on a small skeleton built here: where the eleven areas sit at rest and
// that they follow a bent bone, the belly and back split by the rest pose, and the view's side of
// a stroke: the direction's smoothing, the touch energy and the purr it keeps, the press on the
// fur, and which states a stroke stops.
#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/geometric.hpp>

#include "engine/render/pick_area.h"
#include "engine/scene/scene_tree.h"
#include "game/cat/cat_models.h"
#include "game/cat/cat_view.h"
#include "game/cat/cat_zones.h"
#include "tests/game/cat/cat_body_fixture.h"
#include "tests/game/cat/cat_life_world.h"
#include "tests/game/cat/cat_zone_skeleton.h"

namespace fellnest {
namespace {

using testing::CatWorld;
using testing::FRAME;
using State = CatState;

constexpr float PI = std::numbers::pi_v<float>;

void expect_vec(const glm::vec3& got, const glm::vec3& want, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// The skeleton in a tree of its own, at (1, 0, 2).
struct ZoneCat {
    SceneTree tree;
    testing::ZoneSkeleton s;
    explicit ZoneCat(testing::ZoneSkeleton::Parts parts = {}) : s(tree.root(), {1.0f, 0.0f, 2.0f}, parts) {}
    Skeleton3D* skeleton() const { return s.skeleton; }
    glm::vec3 world(const glm::vec3& p) const { return s.world(p); }
};

TEST(CatZones, ElevenAreasAtTheirRestPlacesMarkedForThePicker) {
    ZoneCat s;
    CatZones zones;
    zones.build(*s.skeleton(), "brumo");
    ASSERT_EQ(zones.areas().size(), CatZones::SHAPES.size());
    for (std::size_t i = 0; i < CatZones::SHAPES.size(); ++i) {
        const ZoneShape& shape = CatZones::SHAPES[i];
        const PickArea& area = *zones.areas()[i];
        const std::string what(shape.bone);
        expect_vec(area.global_position(), s.world(shape.center), what);
        EXPECT_EQ(area.mark_text("zone"), shape.zone) << what;
        EXPECT_EQ(area.mark_text("cat_id"), "brumo") << what;
        EXPECT_EQ(area.shape.is_box(), !shape.sphere) << what;
        if (shape.sphere) {
            EXPECT_FLOAT_EQ(area.shape.radius, shape.size.x) << what;
        } else {
            EXPECT_EQ(area.shape.size, shape.size) << what;
        }
    }
    // Building again replaces the areas rather than adding a second set.
    zones.build(*s.skeleton(), "brumo");
    EXPECT_EQ(s.tree.count_with_mark(PickArea::MARK), CatZones::SHAPES.size());
}

TEST(CatZones, ABoneTheSkeletonLacksLeavesItsAreaOut) {
    ZoneCat s({true, false});
    CatZones zones;
    zones.build(*s.skeleton(), "nelka");
    EXPECT_EQ(zones.areas().size(), CatZones::SHAPES.size() - 1);
    for (const PickArea* area : zones.areas()) EXPECT_NE(area->parent()->name(), "Touch_tail_4");
}

TEST(CatZones, AreasFollowABentBone) {
    ZoneCat s;
    CatZones zones;
    zones.build(*s.skeleton(), "brumo");
    // The neck bends a quarter turn about the skeleton's right axis at its joint (0, 0.24, 0.1):
    // the head's centre, (0, 0.09, 0.08) from the joint, swings round to (0, -0.08, 0.09).
    const int neck = s.s.bones.at("neck");
    s.skeleton()->set_bone_pose_rotation(neck, glm::angleAxis(PI / 2.0f, glm::vec3(1, 0, 0)));
    s.tree.process(0.0);  // the attachments follow in their frame
    const glm::vec3 head = s.world({0.0f, 0.16f, 0.19f});
    expect_vec(zones.areas()[0]->global_position(), head, "head after the bend");

    // Seen from the cat's side the head is where the bend put it, and no longer where it was.
    PickCaster caster;
    auto zone_hit_from_side = [&](const glm::vec3& p) -> std::string {
        const Ray ray{p + glm::vec3(-2.0f, 0.0f, 0.0f), {1.0f, 0.0f, 0.0f}};
        const auto hit = caster.cast(s.tree, ray, 20.0f);
        return hit ? hit->area->mark_text("zone") : "";
    };
    EXPECT_EQ(zone_hit_from_side(head), "head");
    EXPECT_EQ(zone_hit_from_side(s.world({0.0f, 0.33f, 0.18f})), "");
    // The rest of the body stayed.
    expect_vec(zones.areas()[4]->global_position(), s.world({0.0f, 0.205f, -0.12f}), "back");
}

TEST(CatZones, BellyOrBackByTheRestPoseNotByTheHeight) {
    ZoneCat s;
    CatZones zones;
    zones.build(*s.skeleton(), "brumo");
    struct Case {
        const char* what;
        glm::vec3 at;  // skeleton space, rest pose
        const char* zone;
    };
    const Case resting[] = {
        {"under the belly", {0.0f, 0.15f, -0.12f}, "belly"},
        {"just below the line", {0.0f, 0.1675f, 0.0f}, "belly"},
        {"just above it", {0.0f, 0.1685f, 0.0f}, "back"},
        {"on the back", {0.0f, 0.28f, -0.1f}, "back"},
    };
    for (const Case& c : resting) EXPECT_EQ(zones.zone_at("body", s.world(c.at)), c.zone) << c.what;
    EXPECT_EQ(zones.zone_at("tail", s.world({0.0f, 0.1f, 0.0f})), "tail");
    EXPECT_EQ(zones.zone_at("head", s.world({0.0f, 0.1f, 0.0f})), "head");

    // Rolled onto its back about the pelvis (0, 0.2, z): a height y goes to 0.4 - y, so the
    // belly now lies high and the back low.
    s.skeleton()->set_bone_pose_rotation(s.s.bones.at("pelvis"), glm::angleAxis(PI, glm::vec3(0, 0, 1)));
    EXPECT_EQ(zones.zone_at("body", s.world({0.0f, 0.25f, -0.12f})), "belly");
    EXPECT_EQ(zones.zone_at("body", s.world({0.0f, 0.14f, -0.12f})), "back");
}

TEST(CatZones, WithoutASpineOrASkeletonTheBodyIsBack) {
    ZoneCat s({false, true});
    CatZones zones;
    zones.build(*s.skeleton(), "brumo");
    EXPECT_EQ(zones.areas().size(), CatZones::SHAPES.size() - 1);  // the back's box hangs on the spine
    EXPECT_EQ(zones.zone_at("body", s.world({0.0f, 0.05f, 0.0f})), "back");
    CatZones none;
    EXPECT_EQ(none.zone_at("body", {0.0f, 0.05f, 0.0f}), "back");
    EXPECT_TRUE(none.areas().empty());
}

// ---- The view's side of a stroke ---------------------------------------------------------------

TEST(CatTouch, DirectionEasesAThirdOfTheWayAndAZeroDirectionLeavesIt) {
    CatWorld world(CatWorld::Flat::None);
    CatView& view = world.add_view(world.brumo(), {});
    view.touch("head", {}, {3.0f, 0.0f, 0.0f}, 0.0f);
    expect_vec(view._touch_dir, {0.35f, 0.0f, 0.0f}, "first sample");
    view.touch("head", {}, {3.0f, 0.0f, 0.0f}, 0.0f);
    expect_vec(view._touch_dir, {0.5775f, 0.0f, 0.0f}, "second sample");
    view.touch("head", {}, {0.0f, 0.0009f, 0.0f}, 0.0f);
    expect_vec(view._touch_dir, {0.5775f, 0.0f, 0.0f}, "too short to count");
    view.touch("head", {}, {0.0f, 0.0f, -1.0f}, 0.0f);
    expect_vec(view._touch_dir, {0.5775f * 0.65f, 0.0f, -0.35f}, "turning");
}

TEST(CatTouch, EnergyFillsInTheZonesItLikesAndDrainsWithoutAHand) {
    CatWorld world(CatWorld::Flat::None);
    CatView& view = world.add_view(world.brumo(), {});
    view.touch("tail", {}, {}, 100.0f);
    view.touch("belly", {}, {}, 100.0f);
    view.touch("leg", {}, {}, 100.0f);
    EXPECT_FLOAT_EQ(view._touch_energy, 0.0f);
    view.touch("back", {}, {}, 100.0f);
    EXPECT_FLOAT_EQ(view._touch_energy, 0.4f);
    for (const char* zone : {"head", "chin", "neck"}) view.touch(zone, {}, {}, 100.0f);
    EXPECT_FLOAT_EQ(view._touch_energy, 1.0f);  // 250 pixels fill it; more does not
    world.frame(0.5f);
    EXPECT_FLOAT_EQ(view._touch_energy, 1.0f);  // kept while the hand is on
    view.release_touch();
    world.frame(1.0f);
    EXPECT_NEAR(view._touch_energy, 0.65f, 1e-5f);
    world.frame(2.0f);
    EXPECT_FLOAT_EQ(view._touch_energy, 0.0f);
}

TEST(CatTouch, AHappyStrokeWithEnergyKeepsThePurr) {
    struct Case {
        const char* zone;
        float pixels;
        bool purrs;
    };
    const Case cases[] = {{"head", 40.0f, true}, {"back", 40.0f, true}, {"head", 25.0f, false},
                          {"tail", 100.0f, false}, {"belly", 100.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.pixels));
        CatWorld world(CatWorld::Flat::None);
        CatView& view = world.add_view(world.brumo(), {});
        view.touch(c.zone, {}, {}, c.pixels);
        world.frame();
        EXPECT_EQ(view._purr_hold >= 2.0f - 1e-5f, c.purrs);
    }
}

TEST(CatTouch, WhichStatesAStrokeStops) {
    struct Case {
        const char* what;
        State before;
        float time;
        bool sleeps, bedtime, pinned;
        State after;
        float after_time;
    };
    const Case cases[] = {
        {"idle", State::IDLE, 3.0f, false, false, false, State::PETTED, 1.6f},
        {"reacting", State::REACT, 1.0f, false, false, false, State::PETTED, 1.6f},
        {"walking", State::WALK, 0.0f, false, false, false, State::PETTED, 1.6f},
        {"petted again", State::PETTED, 0.2f, false, false, false, State::PETTED, 1.6f},
        {"sitting, nearly up", State::SIT, 1.0f, false, false, false, State::SIT, 3.0f},
        {"sitting a while yet", State::SIT, 8.0f, false, false, false, State::SIT, 8.0f},
        {"asleep", State::SLEEP, 0.0f, true, false, false, State::SLEEP, 0.0f},
        {"eating", State::EAT, 4.0f, false, false, false, State::EAT, 4.0f},
        {"in the box", State::IN_BOX, 4.0f, false, false, false, State::IN_BOX, 4.0f},
        {"in the air", State::JUMP, 0.0f, false, false, false, State::JUMP, 0.0f},
        {"idle at bedtime", State::IDLE, 3.0f, false, true, false, State::IDLE, 3.0f},
        {"idle and asleep by the record", State::IDLE, 3.0f, true, false, false, State::IDLE, 3.0f},
        {"pinned idle", State::IDLE, CatView::FOREVER, false, false, true, State::IDLE, CatView::FOREVER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CatWorld world(CatWorld::Flat::None);
        CatData& cat = world.brumo();
        CatView& view = world.add_view(cat, {});
        if (c.pinned) {
            view.debug_force_state("idle");
        } else {
            view._enter(c.before, c.time);
        }
        cat.is_sleeping = c.sleeps;
        view._bedtime = c.bedtime;
        view.motion._route = {{{0.0f, 0.0f, -3.0f}, false, 0.0f}};
        view._arrive_state = State::SIT;
        view._action = "groom";
        view.touch("head", {0.1f, 0.3f, 0.0f}, {1.0f, 0.0f, 0.0f}, 5.0f);
        EXPECT_EQ(view._state, c.after);
        EXPECT_FLOAT_EQ(view._state_time, c.after_time);
        EXPECT_TRUE(view._action.empty());
        EXPECT_TRUE(view.is_touched());
        const bool stopped = c.after == State::PETTED;
        EXPECT_EQ(view.motion._route.empty(), stopped);
        EXPECT_EQ(view._arrive_state, stopped ? State::IDLE : State::SIT);
    }
}

TEST(CatTouch, PettedLingersAfterTheLastSampleThenIdles) {
    CatWorld world(CatWorld::Flat::None);
    CatData& cat = world.brumo();
    cat.is_sleeping = false;
    CatView& view = world.add_view(cat, {});
    view._enter(State::IDLE, 5.0f);
    for (int i = 0; i < 30; ++i) {
        view.touch("back", {}, {0.0f, 0.0f, 1.0f}, 10.0f);
        world.frame();
    }
    EXPECT_EQ(view._state, State::PETTED);
    view.release_touch();
    world.run(1.5f);
    EXPECT_EQ(view._state, State::PETTED);
    world.run(0.2f);
    EXPECT_EQ(view._state, State::IDLE);
    EXPECT_GE(view._state_time, 2.0f - 0.2f);
    EXPECT_LE(view._state_time, 4.0f);
}

TEST(CatTouch, TheFurIsPressedUnderTheHandAndLetGoAfter) {
    // A body of its own, so the press reaches the fur; the fixture's skeleton has only a spine
    // and a head of the zones' bones, and gets only their areas.
    test::FixtureRes res;
    CatWorld world(CatWorld::Flat::None);
    CatData& cat = world.brumo();
    CatModels models(world.fs, res.path(), world.log);
    CatView& view = *world.owned.emplace_back(std::make_unique<CatView>(cat.id));
    view._bus = &world.bus;
    CatBodySetup body;
    body.models = &models;
    view.setup(cat, body);
    world.views.push_back(&view);
    ASSERT_NE(view.body(), nullptr);
    ASSERT_NE(view.body()->fur_mesh(), nullptr);
    EXPECT_EQ(view.zones().areas().size(), 3u);  // head, chin and the back

    auto strength = [&] { return std::get<float>(*view.body()->fur_mesh()->instance_parameter("press_strength")); };
    const glm::vec3 at{0.0f, 0.25f, 0.05f};
    view.touch("back", at, {1.0f, 0.0f, 0.0f}, 10.0f);
    world.frame(0.05f);
    EXPECT_NEAR(view._press, 0.6f, 1e-5f);  // 12 x 0.05 of the way
    EXPECT_NEAR(strength(), 0.6f, 1e-5f);
    EXPECT_EQ(std::get<glm::vec3>(*view.body()->fur_mesh()->instance_parameter("press_center")), at);
    world.run(1.0f);
    EXPECT_NEAR(strength(), 1.0f, 1e-4f);
    view.release_touch();
    world.run(1.0f);
    EXPECT_FLOAT_EQ(view._press, 0.0f);
    EXPECT_FLOAT_EQ(strength(), 0.0f);
}

}  // namespace
}  // namespace fellnest
