// The home scene's pointer on a small scene built here: two cats with their touch zones on
// skeletons of their own, a light switch and plain areas to look past, seen from a camera beside
// the cats. The rules in their order, the stroke counter per cat and zone, the hand and the
// cats' touch, the pinch and the trackpad's magnify, the look drag, picking past areas without
// the mark, rounding onto a box, taps, the pointer reset and the blanket's lump.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/geometric.hpp>

#include "engine/render/camera_3d.h"
#include "engine/render/pick_area.h"
#include "engine/scene/scene_tree.h"
#include "game/cat/cat_view.h"
#include "game/home/home_camera.h"
#include "game/home/pointer_input.h"
#include "game/ui/pet_hand.h"
#include "tests/game/home/pointer_scene.h"

namespace fellnest {
namespace {

using testing::LEFT_HELD;
using testing::PointerScene;
using testing::RIGHT_HELD;
using Route = PointerInput::Route;

void expect_vec(const glm::vec3& got, const glm::vec3& want, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// ---- The rules in their order ------------------------------------------------------------------

TEST(PointerRules, TheFirstRuleThatAppliesTakesTheEvent) {
    enum What { MOTION, LEFT_ON_CAT, LEFT_BESIDE, LEFT_ON_SWITCH, RIGHT, MIDDLE, WHEEL, MAGNIFY, FINGER, SECOND_FINGER };
    struct Setup {
        bool furnish = false, play = false, builder = false, toy_takes = false, pinching = false, looking = false;
    };
    struct Row {
        const char* what;
        Setup setup;
        What event;
        Route want;
    };
    const Row rows[] = {
        {"furnish mode: motion", {.furnish = true}, MOTION, Route::Furnish},
        {"furnish mode: the left button", {.furnish = true}, LEFT_ON_SWITCH, Route::Furnish},
        {"furnish mode: the wheel", {.furnish = true}, WHEEL, Route::Furnish},
        {"furnish mode: no magnify", {.furnish = true}, MAGNIFY, Route::None},
        {"a finger alone is not the pinch's", {}, FINGER, Route::None},
        {"a second finger starts the pinch", {}, SECOND_FINGER, Route::Pinch},
        {"furnish mode: a second finger still starts it", {.furnish = true}, SECOND_FINGER, Route::Pinch},
        {"pinching: motion", {.pinching = true}, MOTION, Route::Pinching},
        {"pinching: a left press", {.pinching = true}, LEFT_ON_CAT, Route::Pinching},
        {"pinching: the wheel", {.pinching = true}, WHEEL, Route::Pinching},
        {"pinching: no magnify", {.pinching = true}, MAGNIFY, Route::None},
        {"play mode: motion", {.play = true}, MOTION, Route::PlayMode},
        {"play mode: the left button", {.play = true}, LEFT_ON_SWITCH, Route::PlayMode},
        {"play mode: the right button still looks", {.play = true}, RIGHT, Route::LookButton},
        {"play mode: the wheel still zooms", {.play = true}, WHEEL, Route::Zoom},
        {"toy holding takes a press", {.toy_takes = true}, LEFT_ON_CAT, Route::ToyHold},
        {"toy holding comes before a look drag", {.toy_takes = true, .looking = true}, MOTION, Route::ToyHold},
        {"look drag: motion turns the view", {.looking = true}, MOTION, Route::Look},
        {"motion: the hand and the stroke", {}, MOTION, Route::Stroke},
        {"the right button", {}, RIGHT, Route::LookButton},
        {"a press on the switch taps it", {}, LEFT_ON_SWITCH, Route::Tap},
        {"a press on the cat", {}, LEFT_ON_CAT, Route::LeftButton},
        {"a press beside the cats", {}, LEFT_BESIDE, Route::LeftButton},
        {"the builder: the middle button", {.builder = true}, MIDDLE, Route::Builder},
        {"the builder: the wheel", {.builder = true}, WHEEL, Route::Builder},
        {"the builder: a tap still taps", {.builder = true}, LEFT_ON_SWITCH, Route::Tap},
        {"the middle button does nothing", {}, MIDDLE, Route::None},
        {"the wheel", {}, WHEEL, Route::Zoom},
        {"the trackpad's magnify", {}, MAGNIFY, Route::Magnify},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        PointerScene s;
        PointerInput& in = s.input;
        if (r.setup.pinching) {
            s.finger(TouchEvent::Phase::Down, 1, {0.4f, 0.5f});
            s.finger(TouchEvent::Phase::Down, 2, {0.6f, 0.5f});
            ASSERT_TRUE(in.pinching());
        }
        if (r.setup.looking) {
            s.button(3, true, s.beside());
            ASSERT_TRUE(s.camera.look_dragging());
        }
        in.modes.furnish = [&] { return r.setup.furnish; };
        in.modes.play = [&] { return r.setup.play; };
        in.modes.builder = [&] { return r.setup.builder; };
        in.modes.toy_hold = [&](const Event&) { return r.setup.toy_takes; };
        const glm::vec2 sw = s.screen(s.light_switch->global_position());
        Route got = Route::None;
        switch (r.event) {
        case MOTION: got = s.move(s.head(), {4.0f, 0.0f}, r.setup.looking ? RIGHT_HELD : 0); break;
        case LEFT_ON_CAT: got = s.button(1, true, s.head()); break;
        case LEFT_BESIDE: got = s.button(1, true, s.beside()); break;
        case LEFT_ON_SWITCH: got = s.button(1, true, sw); break;
        case RIGHT: got = s.button(3, true, s.beside()); break;
        case MIDDLE: got = s.button(2, true, s.beside()); break;
        case WHEEL: got = in.handle(MouseWheelEvent{0.0f, 1.0f}); break;
        case MAGNIFY: got = in.handle(MagnifyGesture{1.25f}); break;
        case FINGER: got = s.finger(TouchEvent::Phase::Down, 1, {0.5f, 0.5f}); break;
        case SECOND_FINGER:
            s.finger(TouchEvent::Phase::Down, 1, {0.4f, 0.5f});
            got = s.finger(TouchEvent::Phase::Down, 2, {0.6f, 0.5f});
            break;
        }
        EXPECT_EQ(static_cast<int>(got), static_cast<int>(r.want));
        // Only a tap reaches the switch.
        EXPECT_EQ(s.switched, r.want == Route::Tap ? 1 : 0);
    }
}

// ---- Strokes -----------------------------------------------------------------------------------

TEST(PointerStroke, EveryHundredAndFortyPixelsOverOneZoneSendOnePet) {
    PointerScene s;
    ASSERT_EQ(s.zone_of(s.head()), "brumo/head");
    ASSERT_EQ(s.zone_of(s.head() + glm::vec2(10.0f, 0.0f)), "brumo/head");
    // Thirty motions of 10 pixels to and fro over the head: two commands at 140 and 280, and
    // the 20 since then; the step that reaches 140 drops what it overshoots.
    s.rub(s.head(), 30, 10.0f);
    EXPECT_EQ(s.pets(), 2);
    EXPECT_NEAR(s.input.stroke_count(), 20.0f, 1e-3f);
    EXPECT_EQ(s.input.stroke_cat(), "brumo");
    EXPECT_EQ(s.input.stroke_zone(), "head");
    EXPECT_EQ(s.brumo->last_said(), "Schnurr~");
    s.rub(s.head(), 3, 50.0f);  // 20 + 50 + 50 + 50: one more, nothing carried over
    EXPECT_EQ(s.pets(), 3);
    EXPECT_FLOAT_EQ(s.input.stroke_count(), 0.0f);
}

TEST(PointerStroke, HoveringLeavingOrCrossingToAnotherZoneOrCatStartsAgain) {
    struct Case {
        const char* what;
        bool held_after;  // the second half with the button held
        int second;       // 0: the same zone, 1: the belly, 2: beside the cats, 3: Nelka's back
    };
    const Case cases[] = {
        {"hovering", false, 0}, {"back to belly", true, 1}, {"off the cat", true, 2}, {"to the other cat", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointerScene s;
        const glm::vec2 nelka_back = s.screen(s.nelka_body->world({-0.085f, 0.26f, -0.12f}));
        for (const glm::vec2 step : {glm::vec2(0.0f), glm::vec2(10.0f, 0.0f)}) {
            ASSERT_EQ(s.zone_of(s.back() + step), "brumo/back");
            ASSERT_EQ(s.zone_of(s.belly() + step), "brumo/belly");
            ASSERT_EQ(s.zone_of(nelka_back + step), "nelka/back");
            ASSERT_EQ(s.zone_of(s.beside() + step), "");
        }
        s.rub(s.back(), 10, 10.0f);  // 100 pixels on the back
        const glm::vec2 next[] = {s.back(), s.belly(), s.beside(), nelka_back};
        s.rub(next[c.second], 1, 1.0f, c.held_after ? LEFT_HELD : 0u);
        s.rub(next[c.second == 2 ? 0 : c.second], 9, 10.0f);  // 90 more, back on a cat
        EXPECT_EQ(s.pets(), 0);
    }
    // The same without the button: no command, no count, no touch.
    PointerScene s;
    s.rub(s.head(), 30, 10.0f, 0u);
    EXPECT_EQ(s.pets(), 0);
    EXPECT_FLOAT_EQ(s.input.stroke_count(), 0.0f);
    EXPECT_FALSE(s.brumo->is_touched());
}

TEST(PointerStroke, ReleasingTheButtonStartsTheCountAgainButKeepsTheKey) {
    PointerScene s;
    s.rub(s.head(), 10, 10.0f);
    EXPECT_NEAR(s.input.stroke_count(), 100.0f, 1e-3f);
    s.button(1, false, s.head());
    EXPECT_FLOAT_EQ(s.input.stroke_count(), 0.0f);
    EXPECT_EQ(s.input.stroke_zone(), "head");
    s.button(1, true, s.head());
    s.rub(s.head(), 10, 10.0f);
    EXPECT_EQ(s.pets(), 0);
}

// ---- The hand and the cats' touch -----------------------------------------------------------

TEST(PointerHand, HoversOverACatOnADesktopAndOnlyUnderTheFingerOnAPhone) {
    for (bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "phone" : "desktop");
        PointerScene s;
        s.input.mobile = mobile;
        s.move(s.head(), {10.0f, 0.0f});
        EXPECT_EQ(s.hand->shown(), !mobile);
        EXPECT_FALSE(s.brumo->is_touched());  // a hover touches no cat
        ASSERT_FALSE(s.cursor.empty());
        EXPECT_EQ(s.cursor.back(), mobile);  // the hand stands in for the pointer
        s.move(s.head(), {10.0f, 0.0f}, LEFT_HELD);
        EXPECT_TRUE(s.hand->shown());
        EXPECT_TRUE(s.hand->pressing());
        EXPECT_FALSE(s.cursor.back());
        EXPECT_TRUE(s.brumo->is_touched());
        EXPECT_FALSE(s.nelka->is_touched());
        s.move(s.beside(), {10.0f, 0.0f}, LEFT_HELD);
        EXPECT_FALSE(s.hand->shown());
        EXPECT_TRUE(s.cursor.back());
        EXPECT_FALSE(s.brumo->is_touched());
    }
}

TEST(PointerHand, LiesOnTheRoundedHitAlongTheStrokeOrAlongTheCatWhenStill) {
    PointerScene s;
    const auto hit = s.input.pet_zone_at(s.back());
    ASSERT_TRUE(hit);
    s.move(s.back(), {10.0f, 0.0f}, LEFT_HELD);
    expect_vec(s.hand->target_position(), hit->position + hit->normal * PetHand::PRESS_GAP, "pressed onto the fur");
    EXPECT_NEAR(s.hand->wiggle(), 10.0f / 25.0f, 1e-6f);
    // The fingers point along the stroke: the camera's right, across the surface.
    auto fingers = [&] { return s.hand->target_rotation() * glm::vec3(0.0f, 0.0f, -1.0f); };
    auto across = [&](glm::vec3 d) { return glm::normalize(d - glm::dot(d, hit->normal) * hit->normal); };
    expect_vec(fingers(), across(s.cam->right()), "along the stroke", 1e-3f);
    // A pointer that stays put lays the hand from the cat's head to its tail (its +z).
    s.move(s.back(), {0.2f, 0.2f}, LEFT_HELD);
    expect_vec(fingers(), across({0.0f, 0.0f, 1.0f}), "along the cat", 1e-3f);
    // The cat's own stroke direction is the camera's mapping alone, which a still pointer leaves.
    const glm::vec3 dir = s.brumo->_touch_dir;
    s.move(s.back(), {0.0f, 0.0f}, LEFT_HELD);
    expect_vec(s.brumo->_touch_dir, dir, "no direction from a still pointer");
    EXPECT_EQ(s.brumo->_touch_zone, "back");
}

TEST(PointerHand, APressOnTheCatTouchesItAndAReleaseLetsGo) {
    PointerScene s;
    EXPECT_EQ(s.button(1, true, s.head()), Route::LeftButton);
    EXPECT_TRUE(s.brumo->is_touched());
    EXPECT_EQ(s.brumo->_touch_zone, "head");
    EXPECT_EQ(s.input.look_button(), 0);  // a press on a cat strokes; it does not turn the view
    s.button(1, false, s.head());
    EXPECT_FALSE(s.brumo->is_touched());
    EXPECT_TRUE(s.hand->shown());  // hovering again on a desktop
    EXPECT_FALSE(s.hand->pressing());
}

// ---- Zoom and look -----------------------------------------------------------------------------

TEST(PointerPinch, TwoFingersZoomByTheirSpanWithinTheLimitsAndStopTheStroke) {
    PointerScene s;
    s.button(1, true, s.head());
    s.rub(s.head(), 5, 10.0f);
    ASSERT_TRUE(s.brumo->is_touched());
    s.finger(TouchEvent::Phase::Down, 1, {0.4f, 0.5f});
    EXPECT_FALSE(s.input.pinching());
    EXPECT_EQ(s.finger(TouchEvent::Phase::Down, 2, {0.6f, 0.5f}), Route::Pinch);  // 200 pixels apart
    EXPECT_TRUE(s.input.pinching());
    EXPECT_FALSE(s.hand->shown());
    EXPECT_FALSE(s.brumo->is_touched());
    EXPECT_FLOAT_EQ(s.input.stroke_count(), 0.0f);
    EXPECT_EQ(s.finger(TouchEvent::Phase::Move, 2, {0.7f, 0.5f}), Route::Pinch);  // 300: in by 2/3
    EXPECT_NEAR(s.camera.fov(), 40.0f * 200.0f / 300.0f, 1e-3f);
    s.finger(TouchEvent::Phase::Move, 2, {0.95f, 0.5f});
    EXPECT_FLOAT_EQ(s.camera.fov(), HomeCamera::FOV_MIN);
    s.finger(TouchEvent::Phase::Move, 2, {0.402f, 0.5f});  // together to 2 pixels: out, but held
    EXPECT_FLOAT_EQ(s.camera.fov(), HomeCamera::FOV_MAX);
    const float fov = s.camera.fov();
    s.finger(TouchEvent::Phase::Move, 2, {0.4005f, 0.5f});  // half a pixel apart: no zoom
    s.finger(TouchEvent::Phase::Move, 2, {0.6f, 0.5f});
    EXPECT_FLOAT_EQ(s.camera.fov(), fov);
    // The finger left after lifting one does not stroke until all are up.
    EXPECT_NE(s.finger(TouchEvent::Phase::Up, 2, {0.6f, 0.5f}), Route::Pinch);
    EXPECT_TRUE(s.input.pinching());
    EXPECT_EQ(s.move(s.head(), {10.0f, 0.0f}, LEFT_HELD), Route::Pinching);
    EXPECT_FALSE(s.brumo->is_touched());
    s.finger(TouchEvent::Phase::Up, 1, {0.4f, 0.5f});
    EXPECT_FALSE(s.input.pinching());
    EXPECT_EQ(s.move(s.head(), {10.0f, 0.0f}, LEFT_HELD), Route::Stroke);
    EXPECT_TRUE(s.brumo->is_touched());
}

TEST(PointerPinch, FurnishModeKeepsTheFingersButDoesNotZoom) {
    PointerScene s;
    bool furnish = true;
    s.input.modes.furnish = [&] { return furnish; };
    s.finger(TouchEvent::Phase::Down, 1, {0.4f, 0.5f});
    s.finger(TouchEvent::Phase::Down, 2, {0.6f, 0.5f});
    EXPECT_EQ(s.finger(TouchEvent::Phase::Move, 2, {0.7f, 0.5f}), Route::None);
    EXPECT_FLOAT_EQ(s.camera.fov(), 40.0f);
    furnish = false;
    s.finger(TouchEvent::Phase::Move, 2, {0.8f, 0.5f});  // the span last measured was 200
    EXPECT_NEAR(s.camera.fov(), 40.0f * 200.0f / 400.0f, 1e-3f);
}

TEST(PointerZoom, TheWheelAndTheTrackpadsMagnifyWithinTheLimits) {
    PointerScene s;
    s.input.handle(MouseWheelEvent{0.0f, 1.0f});
    EXPECT_FLOAT_EQ(s.camera.fov(), 38.0f);
    s.input.handle(MouseWheelEvent{0.0f, -0.2f});  // a trackpad's fraction is still a notch
    EXPECT_FLOAT_EQ(s.camera.fov(), 40.0f);
    s.input.handle(MagnifyGesture{1.6f});
    EXPECT_FLOAT_EQ(s.camera.fov(), 25.0f);
    s.input.handle(MagnifyGesture{2.0f});
    EXPECT_FLOAT_EQ(s.camera.fov(), HomeCamera::FOV_MIN);
    s.input.handle(MagnifyGesture{0.1f});
    EXPECT_FLOAT_EQ(s.camera.fov(), HomeCamera::FOV_MAX);
}

TEST(PointerLook, APressBesideTheCatsTurnsTheViewWhileTheCameraIsFree) {
    PointerScene s;
    s.button(1, true, s.beside());
    EXPECT_EQ(s.input.look_button(), 1);
    EXPECT_EQ(s.move(s.beside(), {100.0f, -50.0f}, LEFT_HELD), Route::Look);
    EXPECT_NEAR(s.camera.yaw(), 0.4f, 1e-5f);
    EXPECT_NEAR(s.camera.pitch(), -0.2f, 1e-5f);
    s.move(s.beside(), {1000.0f, 1000.0f}, LEFT_HELD);
    EXPECT_FLOAT_EQ(s.camera.yaw(), HomeCamera::LOOK_YAW_MAX);
    EXPECT_FLOAT_EQ(s.camera.pitch(), HomeCamera::LOOK_PITCH_MAX);
    EXPECT_FALSE(s.hand->shown());  // turning the view is no stroke
    s.button(1, false, s.beside());
    EXPECT_FALSE(s.camera.look_dragging());
    EXPECT_EQ(s.move(s.beside(), {100.0f, 0.0f}), Route::Stroke);
    // The right button holds one anywhere; another button's release does not end it.
    s.button(3, true, s.head());
    s.button(1, true, s.beside());
    s.button(1, false, s.beside());
    EXPECT_TRUE(s.camera.look_dragging());
    s.button(3, false, s.head());
    EXPECT_FALSE(s.camera.look_dragging());
    // While an activity holds the camera, the left press beside the cats does nothing of the kind.
    s.camera.move_to({0.0f, 1.0f, 2.0f}, {0.0f, 0.3f, 0.0f}, 30.0f);
    s.button(1, true, s.beside());
    EXPECT_FALSE(s.camera.look_dragging());
}

// ---- Picking and taps --------------------------------------------------------------------------

TEST(PointerPick, SixAreasWithoutTheMarkHideWhatLiesBehind) {
    for (int screens : {5, 6}) {
        SCOPED_TRACE(screens);
        PointerScene s;
        const glm::vec3 eye = s.cam->global_position();
        const glm::vec3 target = s.light_switch->global_position();
        for (int i = 0; i < screens; ++i) {
            auto& plain = s.scene->add<PickArea>("Plain", PickShape::box(glm::vec3(0.05f)));
            plain.set_position(glm::mix(eye, target, 0.3f + 0.1f * static_cast<float>(i)));
        }
        const auto hit = s.input.pick_area(s.screen(target), PointerInput::INTERACT_MARK);
        EXPECT_EQ(hit.has_value(), screens < 6);
        if (hit) {
            EXPECT_EQ(hit->area, s.light_switch);
        }
    }
}

TEST(PointerPick, ACatBeforeASwitchTakesThePressAndTheSwitchAloneIsTapped) {
    PointerScene s;
    // The switch moved between the camera and Brumo's head: the press strokes the cat.
    const glm::vec3 eye = s.cam->global_position();
    const glm::vec3 head = s.brumo_body->world({0.0f, 0.33f, 0.18f});
    s.light_switch->set_position(glm::mix(eye, head, 0.5f));
    ASSERT_EQ(s.input.pick_area(s.head(), PointerInput::INTERACT_MARK)->area, s.light_switch);
    EXPECT_EQ(s.button(1, true, s.head()), Route::LeftButton);
    EXPECT_EQ(s.switched, 0);
    EXPECT_TRUE(s.brumo->is_touched());
    s.button(1, false, s.head());
    // Elsewhere it is tapped, and the press turns no view.
    s.light_switch->set_position({0.2f, 0.7f, -0.8f});
    EXPECT_EQ(s.button(1, true, s.screen(s.light_switch->global_position())), Route::Tap);
    EXPECT_EQ(s.switched, 1);
    EXPECT_FALSE(s.camera.look_dragging());
}

TEST(PointerPick, AHitOnABoxRoundsOntoTheCylinderInsideIt) {
    Node root("Root");
    Node& turned = root.add<Node>("Turned");
    turned.set_position({1.0f, 0.0f, 0.0f});
    turned.set_rotation(glm::angleAxis(std::numbers::pi_v<float> / 2.0f, glm::vec3(0, 1, 0)));
    auto& box = turned.add<PickArea>("Body", PickShape::box({0.2f, 0.1f, 0.4f}));
    // On the box's +x face, a little above the middle: d = (1, 0.4).
    glm::vec3 p = turned.to_global({0.1f, 0.02f, 0.05f});
    glm::vec3 n = glm::normalize(glm::vec3(turned.global_transform()[0]));
    PointerInput::round_onto_box(box, p, n);
    // (1, 0.4) / 1.0770 = (0.92848, 0.37139): the point (0.092848, 0.018570, 0.05) and the
    // ellipse's normal (9.2848, 7.4278) / 11.890 = (0.78087, 0.62470), turned into the scene.
    expect_vec(p, {1.05f, 0.018570f, -0.092848f}, "point");
    expect_vec(n, {0.0f, 0.62470f, -0.78087f}, "normal");
    // A hit on the box's axis stays where it is; so does one on a sphere.
    glm::vec3 centre = turned.to_global({0.00005f, 0.0f, 0.1f});
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    PointerInput::round_onto_box(box, centre, up);
    expect_vec(centre, turned.to_global({0.00005f, 0.0f, 0.1f}), "on the axis");
    auto& ball = root.add<PickArea>("Head", PickShape::sphere(0.08f));
    glm::vec3 q{0.08f, 0.0f, 0.0f};
    glm::vec3 m{1.0f, 0.0f, 0.0f};
    PointerInput::round_onto_box(ball, q, m);
    expect_vec(q, {0.08f, 0.0f, 0.0f}, "sphere");
}

// ---- Reset and the blanket ---------------------------------------------------------------------

TEST(PointerReset, ForgetsEverythingThePointerWasDoing) {
    PointerScene s;
    s.rub(s.head(), 5, 10.0f);
    s.button(3, true, s.beside());
    s.finger(TouchEvent::Phase::Down, 1, {0.4f, 0.5f});
    ASSERT_TRUE(s.brumo->is_touched());
    ASSERT_TRUE(s.hand->shown());
    s.input.reset();
    EXPECT_FALSE(s.hand->shown());
    EXPECT_TRUE(s.cursor.back());
    EXPECT_FALSE(s.brumo->is_touched());
    EXPECT_FLOAT_EQ(s.input.stroke_count(), 0.0f);
    EXPECT_FALSE(s.camera.look_dragging());
    EXPECT_EQ(s.input.fingers_down(), 0);
    // A finger after the reset is the first again, not the second of a pinch.
    EXPECT_EQ(s.finger(TouchEvent::Phase::Down, 3, {0.5f, 0.5f}), Route::None);
    EXPECT_FALSE(s.input.pinching());
}

TEST(PointerLump, FollowsTheFirstCatUnderTheBlanketAndRestsHiddenWithoutOne) {
    PointerScene s;
    Node& bed = s.scene->add<Node>("Bed");
    bed.set_position({1.5f, 0.0f, -2.0f});
    Node& blanket = bed.add<Node>("Blanket");
    blanket.set_position({0.0f, 0.48f, 0.0f});
    Node& lump = blanket.add<Node>("CatLump");
    const glm::vec3 rest{0.12f, 0.035f, -0.37f};
    lump.set_position(rest);
    lump.set_scale({1.2f, 1.0f, 0.9f});
    bool hiding_game = false;
    s.input.modes.hide_and_seek = [&] { return hiding_game; };

    s.input.update_blanket_lump(&lump);  // nobody under it: the lump is hidden at rest
    EXPECT_FALSE(lump.visible());
    expect_vec(lump.position(), rest, "at rest");

    s.brumo->set_position({1.4f, 0.45f, -2.1f});
    s.brumo->set_yaw(0.5f);
    s.brumo->_enter(CatState::UNDER_BLANKET, 10.0f);
    s.nelka->set_position({1.7f, 0.45f, -1.8f});
    s.nelka->_enter(CatState::UNDER_BLANKET, 10.0f);
    s.input.update_blanket_lump(&lump);
    EXPECT_TRUE(lump.visible());
    // At the first cat, 6 cm towards its tail (+z turned by its yaw), at the blanket's height
    // plus the rest height, turned as the cat and as big as at rest.
    const glm::vec3 tail{std::sin(0.5f), 0.0f, std::cos(0.5f)};
    expect_vec(lump.global_position(), glm::vec3(1.4f, 0.48f + 0.035f, -2.1f) + tail * 0.06f, "on Brumo");
    EXPECT_NEAR(lump.yaw(), 0.5f, 1e-4f);
    expect_vec(lump.scale(), {1.2f, 1.0f, 0.9f}, "scale");

    s.brumo->_enter(CatState::IDLE, 3.0f);
    s.input.update_blanket_lump(&lump);
    expect_vec(lump.global_position(), glm::vec3(1.7f, 0.515f, -1.8f) + glm::vec3(0.0f, 0.0f, 0.06f), "on Nelka");

    // Hide and seek moves it itself.
    hiding_game = true;
    s.nelka->_enter(CatState::IDLE, 3.0f);
    s.input.update_blanket_lump(&lump);
    EXPECT_TRUE(lump.visible());
    hiding_game = false;
    s.input.update_blanket_lump(&lump);
    EXPECT_FALSE(lump.visible());
    expect_vec(lump.position(), rest, "back at rest");
    EXPECT_NEAR(lump.yaw(), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace fellnest
