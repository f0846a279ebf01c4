// The --touch= start option: its argument, where it aims on each zone of a cat and how it swings
// along the cat, and its frames going through the pointer's stroke (hand, touch, count, "pet").
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/geometric.hpp>

#include "engine/render/pick_area.h"
#include "game/cat/cat_zones.h"
#include "game/home/debug_touch.h"
#include "game/home/main_args.h"
#include "game/services/command_bus.h"
#include "game/ui/pet_hand.h"
#include "tests/game/home/pointer_scene.h"

namespace fellnest {
namespace {

using testing::PointerScene;

constexpr double QUARTER_SWING = std::numbers::pi / 8.0;  // a quarter of the swing's period, 4 rad/s

TEST(DebugTouchArgs, AZoneAPetKnowsIsTakenAnyOtherIsLoggedAndLeftOut) {
    struct Case {
        const char* value;
        const char* want;  // "" for left out with a warning
    };
    const Case cases[] = {
        {"head", "head"}, {"chin", "chin"}, {"neck", "neck"}, {"back", "back"},
        {"belly", "belly"}, {"tail", "tail"}, {"leg", "leg"},
        // The body is one area but two zones: it has to be asked for as one of them.
        {"body", ""}, {"", ""}, {"HEAD", ""}, {"nose", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::vector<std::string> warnings;
        const MainArgs a = read_main_args({{"touch", c.value}}, warnings);
        EXPECT_EQ(a.touch, c.want);
        EXPECT_EQ(warnings.size(), std::string(c.want).empty() ? 1u : 0u);
        EXPECT_TRUE(a.given);
        EXPECT_EQ(DebugTouch(c.value).on(), !std::string(c.want).empty());
    }
}

// The area the hit lies on: the one of the zone nearest the point.
const PickArea* area_under(const CatView& cat, std::string_view zone, const glm::vec3& point) {
    const std::string_view area_zone = zone == "back" || zone == "belly" ? CatZones::BODY : zone;
    const PickArea* best = nullptr;
    for (const PickArea* area : cat.zones().areas()) {
        if (area->mark(CatZones::ZONE_MARK)->as_string() != area_zone) continue;
        if (best == nullptr || glm::distance(area->global_position(), point) <
                                   glm::distance(best->global_position(), point)) {
            best = area;
        }
    }
    return best;
}

TEST(DebugTouchAim, EveryZoneIsMetOnItsAreaAndTheStrokeSwingsAlongTheCat) {
    PointerScene s;
    const glm::vec3 tailwards{0.0f, 0.0f, 1.0f};  // Brumo faces the scene's -z
    for (const char* zone : {"head", "chin", "neck", "back", "belly", "tail", "leg"}) {
        SCOPED_TRACE(zone);
        const auto middle = DebugTouch::aim(*s.brumo, zone, 0.0, s.cam);
        const auto rear = DebugTouch::aim(*s.brumo, zone, QUARTER_SWING, s.cam);
        const auto front = DebugTouch::aim(*s.brumo, zone, 3.0 * QUARTER_SWING, s.cam);
        ASSERT_TRUE(middle && rear && front);
        EXPECT_EQ(middle->hit.zone, zone);
        EXPECT_EQ(rear->hit.zone, zone);
        EXPECT_EQ(front->hit.zone, zone);
        EXPECT_EQ(middle->hit.cat_id, "brumo");
        EXPECT_EQ(middle->hit.view, s.brumo);
        // On the surface of the zone's area, its normal pointing out of it.
        const PickArea* area = area_under(*s.brumo, zone, middle->hit.position);
        ASSERT_NE(area, nullptr);
        const Ray in{middle->hit.position + middle->hit.normal * 0.1f, -middle->hit.normal};
        const auto back_in = intersect_pick_area(in, const_cast<PickArea&>(*area), 0.2f);
        ASSERT_TRUE(back_in);
        EXPECT_NEAR(back_in->distance, 0.1f, 0.01f);
        EXPECT_GT(glm::dot(middle->hit.normal, middle->hit.position - area->global_position()), 0.0f);
        // The swing's ends lie apart along the cat; the hand lies from head to tail throughout.
        EXPECT_GT(glm::dot(rear->hit.position - front->hit.position, tailwards), 0.03f);
        for (const auto* a : {&*middle, &*rear, &*front}) EXPECT_NEAR(glm::dot(a->direction, tailwards), 1.0f, 1e-5f);
    }
    // The belly from below, the back from above, a leg from the camera's side.
    EXPECT_LT(DebugTouch::aim(*s.brumo, "belly", 0.0, s.cam)->hit.normal.y, -0.5f);
    EXPECT_GT(DebugTouch::aim(*s.brumo, "back", 0.0, s.cam)->hit.normal.y, 0.5f);
    const auto leg = DebugTouch::aim(*s.brumo, "leg", 0.0, s.cam);
    EXPECT_GT(glm::dot(leg->hit.normal, s.cam->global_position() - leg->hit.position), 0.0f);
}

TEST(DebugTouchAim, ACatOnItsBackIsStrokedOnTheSideAskedFor) {
    PointerScene s;
    // Brumo's body rolled half round about his length: his belly faces up.
    s.brumo_body->rig->set_rotation(glm::angleAxis(std::numbers::pi_v<float>, glm::vec3(0, 1, 0)) *
                                    glm::angleAxis(std::numbers::pi_v<float>, glm::vec3(0, 0, 1)));
    s.brumo->zones().update();
    const auto back = DebugTouch::aim(*s.brumo, "back", 0.0, s.cam);
    const auto belly = DebugTouch::aim(*s.brumo, "belly", 0.0, s.cam);
    ASSERT_TRUE(back && belly);
    EXPECT_EQ(back->hit.zone, "back");
    EXPECT_LT(back->hit.normal.y, -0.5f);
    EXPECT_EQ(belly->hit.zone, "belly");
    EXPECT_GT(belly->hit.normal.y, 0.5f);
}

TEST(DebugTouchAim, NothingWithoutTheZonesArea) {
    PointerScene s;
    // A skeleton without legs has no leg areas.
    Skeleton3D& legless = s.scene->add<Skeleton3D>("Legless");
    legless.add_bone("head", -1, BoneTransform{});
    s.brumo->zones().build(legless, "brumo");
    EXPECT_FALSE(DebugTouch::aim(*s.brumo, "leg", 0.0, s.cam));
    EXPECT_TRUE(DebugTouch::aim(*s.brumo, "head", 0.0, s.cam));
}

TEST(DebugTouchFrames, FromASecondOnEveryFrameStrokesTheFirstCatThroughThePointer) {
    PointerScene s;
    std::vector<std::string> zones;  // of every "pet" applied
    const ScopedConnection pets = s.world.bus.command_applied.connect([&](const Command& c, const CommandResult&) {
        if (c.type == "pet") zones.emplace_back(c.text("zone"));
    });
    std::vector<CatView*> views{s.brumo, s.nelka};
    DebugTouch touch("head");
    const auto frame = [&] { touch.update(0.25, s.input, views, s.cam); };
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_FALSE(s.hand->shown());
    EXPECT_FALSE(s.brumo->is_touched());
    // The first stroke at 1 s: the hand pressed on his head, wiggling, Brumo touched there.
    frame();
    EXPECT_TRUE(s.hand->shown());
    EXPECT_TRUE(s.hand->pressing());
    EXPECT_FLOAT_EQ(s.hand->wiggle(), DebugTouch::WIGGLE);
    EXPECT_TRUE(s.brumo->is_touched());
    EXPECT_FALSE(s.nelka->is_touched());
    const auto at = DebugTouch::aim(*s.brumo, "head", 0.0, s.cam);
    ASSERT_TRUE(at);
    EXPECT_LT(glm::distance(s.hand->target_position(), at->hit.position), PetHand::PRESS_GAP + 1e-4f);
    EXPECT_EQ(s.input.stroke_cat(), "brumo");
    EXPECT_EQ(s.input.stroke_zone(), "head");
    EXPECT_FLOAT_EQ(s.input.stroke_count(), DebugTouch::FRAME_PIXELS);
    // Eight pixels a frame: the eighteenth stroke passes 140 and sends the one "pet".
    for (int i = 0; i < 16; ++i) frame();
    EXPECT_EQ(s.pets(), 0);
    frame();
    ASSERT_EQ(s.pets(), 1);
    EXPECT_EQ(s.world.commands.back(), "pet brumo");
    EXPECT_EQ(zones, std::vector<std::string>{"head"});
    EXPECT_FLOAT_EQ(s.input.stroke_count(), 0.0f);
}

TEST(DebugTouchFrames, AnUnknownZoneOrNoCatDoNothing) {
    PointerScene s;
    std::vector<CatView*> views{s.brumo};
    std::vector<CatView*> none;
    DebugTouch unknown("nose");
    DebugTouch head("head");
    for (int i = 0; i < 30; ++i) {
        unknown.update(0.1, s.input, views, s.cam);
        head.update(0.1, s.input, none, s.cam);
    }
    EXPECT_FALSE(s.hand->shown());
    EXPECT_FALSE(s.brumo->is_touched());
    EXPECT_EQ(s.pets(), 0);
}

}  // namespace
}  // namespace fellnest
