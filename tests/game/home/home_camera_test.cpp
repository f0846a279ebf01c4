#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/render/camera_3d.h"
#include "game/home/home_camera.h"
#include "game/home/rooms.h"

namespace fellnest {
namespace {

constexpr double FRAME = 1.0 / 80.0;  // divides every time the tests stop at
const glm::vec3 BEDROOM_EYE = ROOMS[0].camera;
const glm::vec3 BEDROOM_LOOK = ROOMS[0].look;
const glm::vec2 VIEWPORT{800.0f, 600.0f};

void expect_near(const glm::vec3& got, const glm::vec3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// The bedroom camera as the scene starts it, taken over by a HomeCamera.
struct Rig {
    Camera3D node{"Camera"};
    HomeCamera cam;

    explicit Rig(const glm::vec3& eye = BEDROOM_EYE, float fov = 32.0f) {
        node.set_global_position(eye);
        node.fov = fov;
        cam.attach(node);
    }
    // Frames of FRAME until `seconds` have passed, with the room's focus held still.
    void run(double seconds, const glm::vec3& room_focus = BEDROOM_LOOK) {
        const int frames = static_cast<int>(std::lround(seconds / FRAME));
        for (int i = 0; i < frames; ++i) cam.update(FRAME, room_focus);
    }
    // Drags the view by whole pixels and lets go.
    void drag(float dx, float dy) {
        cam.begin_look_drag();
        cam.look_drag(dx, dy);
        cam.end_look_drag();
    }
};

TEST(HomeCamera, AttachLooksAtTheFirstTargetAndKeepsThePoseAsRest) {
    Rig rig({0.5f, 1.2f, 2.0f}, 40.0f);
    expect_near(rig.node.forward(), glm::normalize(HomeCamera::FIRST_LOOK_TARGET - glm::vec3(0.5f, 1.2f, 2.0f)));
    expect_near(rig.cam.default_position(), {0.5f, 1.2f, 2.0f});
    EXPECT_FLOAT_EQ(rig.cam.default_fov(), 40.0f);
    expect_near(rig.cam.look_target(), HomeCamera::FIRST_LOOK_TARGET);
}

// Position and field of view travel together on a sine curve eased at both ends: a quarter of
// the time covers (1 - cos(pi/4)) / 2 of the way, half the time half of it.
TEST(HomeCamera, MoveFollowsTheSineEaseAndArrivesAfterTwoAndAHalfSeconds) {
    const glm::vec3 to{0.1f, 0.95f, 2.6f};
    struct Case {
        double seconds;
        float share;
    };
    const Case cases[] = {
        {0.625, static_cast<float>((1.0 - std::cos(std::numbers::pi / 4.0)) / 2.0)},
        {1.25, 0.5f},
        {1.875, static_cast<float>((1.0 + std::cos(std::numbers::pi / 4.0)) / 2.0)},
        {2.5, 1.0f},
        {4.0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Rig rig;
        rig.cam.move_to(to, {0.12f, 0.24f, 0.9f}, 30.0f);
        rig.run(c.seconds);
        expect_near(rig.node.global_position(), BEDROOM_EYE + (to - BEDROOM_EYE) * c.share);
        EXPECT_NEAR(rig.cam.fov(), 32.0f + (30.0f - 32.0f) * c.share, 1e-4f);
        EXPECT_EQ(rig.cam.is_moving(), c.seconds < 2.5);
    }
}

TEST(HomeCamera, MoveDuringAMoveTakesOverFromWhereItIs) {
    Rig rig;
    rig.cam.move_to({2.0f, 1.5f, 3.2f}, {0.0f, 0.2f, 0.0f}, 44.0f);
    rig.run(1.25);
    const glm::vec3 midway = rig.node.global_position();
    const float midway_fov = rig.cam.fov();
    ASSERT_GT(midway.x, 0.5f);

    const glm::vec3 second_look{-0.6f, 0.3f, 0.0f};
    rig.cam.move_to({-1.0f, 2.0f, 2.5f}, second_look, 20.0f);
    // No jump back to the start: the first frame of the new move is a small step from midway.
    rig.cam.update(FRAME, BEDROOM_LOOK);
    EXPECT_LT(glm::length(rig.node.global_position() - midway), 0.01f);
    EXPECT_NEAR(rig.cam.fov(), midway_fov, 0.05f);
    ASSERT_TRUE(rig.cam.focus_override());
    expect_near(*rig.cam.focus_override(), second_look);

    rig.run(1.25 - FRAME);
    expect_near(rig.node.global_position(), (midway + glm::vec3(-1.0f, 2.0f, 2.5f)) * 0.5f);
    rig.run(1.25);
    expect_near(rig.node.global_position(), {-1.0f, 2.0f, 2.5f});
    EXPECT_FLOAT_EQ(rig.cam.fov(), 20.0f);
}

TEST(HomeCamera, ReleaseGlidesBackToTheDefaultPoseAndFreesTheView) {
    Rig rig;
    rig.cam.move_to({-0.6f, 1.3f, 2.7f}, {0.55f, 0.35f, -0.7f}, 36.0f);
    rig.run(2.5);
    rig.cam.release();
    EXPECT_FALSE(rig.cam.focus_override());
    rig.run(1.25);
    expect_near(rig.node.global_position(), (BEDROOM_EYE + glm::vec3(-0.6f, 1.3f, 2.7f)) * 0.5f);
    rig.run(1.25);
    expect_near(rig.node.global_position(), BEDROOM_EYE);
    EXPECT_FLOAT_EQ(rig.cam.fov(), 32.0f);

    // A room change: its pose becomes the rest, and the release carries the camera there.
    const RoomInfo& living = ROOMS[1];
    rig.cam.set_default_pose(living.camera, living.fov);
    rig.cam.release();
    rig.run(2.5, living.look);
    expect_near(rig.node.global_position(), living.camera);
    EXPECT_FLOAT_EQ(rig.cam.fov(), living.fov);
}

TEST(HomeCamera, LookTargetApproachesTheFocusByOneAndAHalfPerSecondAtMost) {
    const glm::vec3 focus{1.0f, 0.2f, -0.5f};  // one metre to the right of the first target
    struct Case {
        double dt;
        float share;
    };
    const Case cases[] = {{0.1, 0.15f}, {0.5, 0.75f}, {1.0, 1.0f}, {3.0, 1.0f}, {0.0, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        Rig rig;
        rig.cam.update(c.dt, focus);
        expect_near(rig.cam.look_target(), HomeCamera::FIRST_LOOK_TARGET + glm::vec3(c.share, 0, 0));
        // The camera turns to the target it has now, not to the focus.
        expect_near(rig.node.forward(), glm::normalize(rig.cam.look_target() - BEDROOM_EYE));
    }
}

TEST(HomeCamera, FocusOverrideWinsOverTheRoomsFocus) {
    Rig rig;
    const glm::vec3 held{0.12f, 0.24f, 0.9f};
    rig.cam.move_to(BEDROOM_EYE, held, 32.0f);
    rig.cam.update(0.1, {2.0f, 0.2f, -2.0f});
    expect_near(rig.cam.look_target(), HomeCamera::FIRST_LOOK_TARGET + (held - HomeCamera::FIRST_LOOK_TARGET) * 0.15f);
}

TEST(HomeCamera, LookAroundSwingsBackOnlyAfterFiveQuietSecondsAndNotDuringADrag) {
    Rig rig;
    rig.drag(100.0f, 50.0f);
    EXPECT_FLOAT_EQ(rig.cam.yaw(), 0.4f);
    EXPECT_FLOAT_EQ(rig.cam.pitch(), 0.2f);

    rig.run(4.9);
    EXPECT_FLOAT_EQ(rig.cam.yaw(), 0.4f);
    rig.cam.update(0.2, BEDROOM_LOOK);  // past 5 s: 1.2 x 0.2 of the way back
    EXPECT_NEAR(rig.cam.yaw(), 0.4f * (1.0f - 0.24f), 1e-5f);
    EXPECT_NEAR(rig.cam.pitch(), 0.2f * (1.0f - 0.24f), 1e-5f);

    // A drag held still keeps the view turned however long it lasts.
    Rig held;
    held.cam.begin_look_drag();
    held.cam.look_drag(-100.0f, 0.0f);
    held.run(8.0);
    EXPECT_FLOAT_EQ(held.cam.yaw(), -0.4f);
    held.cam.end_look_drag();
    held.cam.update(0.1, BEDROOM_LOOK);
    EXPECT_NEAR(held.cam.yaw(), -0.4f * (1.0f - 0.12f), 1e-5f);

    // Fresh look input starts the quiet time again.
    rig.drag(10.0f, 0.0f);
    EXPECT_EQ(rig.cam.seconds_since_look_input(), 0.0);
    const float turned = rig.cam.yaw();
    rig.run(4.0);
    EXPECT_FLOAT_EQ(rig.cam.yaw(), turned);
}

TEST(HomeCamera, HeldViewSwingsBackAtRateSixAtOnce) {
    Rig rig;
    rig.drag(200.0f, -100.0f);
    rig.cam.move_to({0.1f, 0.95f, 2.6f}, {0.12f, 0.24f, 0.9f}, 30.0f);
    rig.cam.update(0.1, BEDROOM_LOOK);
    EXPECT_NEAR(rig.cam.yaw(), 0.8f * 0.4f, 1e-5f);
    EXPECT_NEAR(rig.cam.pitch(), -0.4f * 0.4f, 1e-5f);
    rig.cam.update(0.5, BEDROOM_LOOK);  // 6 x 0.5 is past the whole way
    EXPECT_EQ(rig.cam.yaw(), 0.0f);
    EXPECT_EQ(rig.cam.pitch(), 0.0f);
}

TEST(HomeCamera, LookAroundIsHeldWithinItsLimitsAndNeedsADrag) {
    struct Case {
        float dx, dy, yaw, pitch;
    };
    const Case cases[] = {
        {1000.0f, 1000.0f, 1.15f, 0.5f},
        {-1000.0f, -1000.0f, -1.15f, -0.5f},
        {250.0f, -100.0f, 1.0f, -0.4f},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.drag(c.dx, c.dy);
        EXPECT_FLOAT_EQ(rig.cam.yaw(), c.yaw);
        EXPECT_FLOAT_EQ(rig.cam.pitch(), c.pitch);
    }
    Rig rig;
    EXPECT_FALSE(rig.cam.look_drag(50.0f, 50.0f));
    EXPECT_EQ(rig.cam.yaw(), 0.0f);
    EXPECT_EQ(rig.cam.pitch(), 0.0f);
}

TEST(HomeCamera, ZoomIsHeldBetweenEighteenAndFiftyDegrees) {
    struct Case {
        float start;
        int wheel;       // notches, positive = wheel up
        float magnify;   // 0 = no gesture
        float want;
    };
    const Case cases[] = {
        {32.0f, 1, 0.0f, 30.0f},
        {32.0f, -3, 0.0f, 38.0f},
        {20.0f, 5, 0.0f, 18.0f},
        {48.0f, -5, 0.0f, 50.0f},
        {32.0f, 0, 2.0f, 18.0f},
        {32.0f, 0, 0.8f, 40.0f},
        {32.0f, 0, 0.5f, 50.0f},
        {32.0f, 0, -1.0f, 32.0f},  // not a gesture
        // The bathroom rests at 52 degrees: the first step either way lands at 50 at most.
        {52.0f, 1, 0.0f, 50.0f},
        {52.0f, -1, 0.0f, 50.0f},
        {52.0f, 0, 1.02f, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " wheel " << c.wheel << " magnify " << c.magnify);
        Rig rig(BEDROOM_EYE, c.start);
        if (c.wheel != 0) rig.cam.wheel(c.wheel);
        if (c.magnify != 0.0f) rig.cam.magnify(c.magnify);
        EXPECT_FLOAT_EQ(rig.cam.fov(), c.want);
        EXPECT_FLOAT_EQ(rig.node.fov, c.want);
    }
}

TEST(HomeCamera, BathroomRestingPoseIsWiderThanThePlayerMayZoom) {
    Rig rig;
    const RoomInfo& bath = *find_room("bathroom");
    rig.cam.set_default_pose(bath.camera, bath.fov);
    rig.cam.release();
    rig.run(2.5, bath.look);
    EXPECT_FLOAT_EQ(rig.cam.fov(), 52.0f);
    rig.cam.wheel(-1);
    EXPECT_FLOAT_EQ(rig.cam.fov(), 50.0f);
}

// Sign conventions seen on the screen: the scene follows the pointer. Dragging to the right
// turns the view left, so what stood left of the centre comes towards it; dragging down tilts
// the view up, so what stood at the centre sinks.
TEST(HomeCamera, DraggingMovesTheSceneWithThePointer) {
    const glm::vec2 centre = VIEWPORT * 0.5f;
    {
        Rig rig;
        rig.cam.update(0.0, BEDROOM_LOOK);
        const glm::vec3 left_point = rig.node.unproject({200.0f, 300.0f}, 3.0f, VIEWPORT);
        const glm::vec3 middle_point = rig.node.unproject(centre, 3.0f, VIEWPORT);
        rig.drag(40.0f, 0.0f);
        EXPECT_GT(rig.cam.yaw(), 0.0f);
        rig.cam.update(0.0, BEDROOM_LOOK);
        EXPECT_GT(rig.node.world_to_screen(left_point, VIEWPORT).x, 200.0f + 20.0f);
        EXPECT_GT(rig.node.world_to_screen(middle_point, VIEWPORT).x, centre.x + 20.0f);
        // A positive yaw turns the view left: its direction gains a share of -X.
        EXPECT_LT(rig.node.forward().x, -0.1f);
    }
    {
        Rig rig;
        rig.cam.update(0.0, BEDROOM_LOOK);
        const glm::vec3 middle_point = rig.node.unproject(centre, 3.0f, VIEWPORT);
        const float forward_y = rig.node.forward().y;
        rig.drag(0.0f, 40.0f);
        EXPECT_GT(rig.cam.pitch(), 0.0f);
        rig.cam.update(0.0, BEDROOM_LOOK);
        EXPECT_GT(rig.node.world_to_screen(middle_point, VIEWPORT).y, centre.y + 20.0f);
        EXPECT_NEAR(rig.node.world_to_screen(middle_point, VIEWPORT).x, centre.x, 0.5f);
        // A positive pitch tilts the view up, and the horizon stays level.
        EXPECT_GT(rig.node.forward().y, forward_y + 0.1f);
        EXPECT_NEAR(rig.node.right().y, 0.0f, 1e-5f);
    }
}

TEST(HomeCamera, WithoutACameraNothingMovesButTheStateGoesOn) {
    HomeCamera cam;
    cam.set_default_pose({1.0f, 1.0f, 1.0f}, 44.0f);
    cam.move_to({0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, 30.0f);
    cam.wheel(3);
    cam.update(3.0, BEDROOM_LOOK);
    EXPECT_EQ(cam.camera(), nullptr);
    EXPECT_FLOAT_EQ(cam.fov(), 44.0f);
    EXPECT_FALSE(cam.is_moving());
    expect_near(cam.look_target(), {0.0f, 0.0f, -1.0f});

    // A camera that is gone is let go of, not touched.
    auto node = std::make_unique<Camera3D>("Camera");
    HomeCamera held(*node);
    node.reset();
    held.release();
    held.update(FRAME, BEDROOM_LOOK);
    EXPECT_EQ(held.camera(), nullptr);
}

}  // namespace
}  // namespace fellnest
