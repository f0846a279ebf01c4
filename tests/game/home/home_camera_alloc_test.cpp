// The camera runs every frame; neither the frame nor the player's input may touch the heap.
#include <gtest/gtest.h>

#include "engine/render/camera_3d.h"
#include "game/home/home_camera.h"
#include "game/home/rooms.h"
#include "tests/support/alloc_counter.h"

namespace fellnest {
namespace {

TEST(HomeCameraAllocations, FramesMovesAndInputAllocateNothing) {
    Camera3D node("Camera");
    node.set_global_position(ROOMS[0].camera);
    node.fov = ROOMS[0].fov;
    HomeCamera cam(node);

    const std::size_t before = testing::allocation_count();
    for (int frame = 0; frame < 900; ++frame) {
        if (frame == 10) cam.move_to({0.1f, 0.95f, 2.6f}, {0.12f, 0.24f, 0.9f}, 30.0f);
        if (frame == 100) cam.move_to({-0.6f, 1.3f, 2.7f}, {0.55f, 0.35f, -0.7f}, 36.0f);
        if (frame == 200) {
            cam.set_default_pose(ROOMS[3].camera, ROOMS[3].fov);
            cam.release();
        }
        if (frame == 300) cam.begin_look_drag();
        if (frame > 300 && frame < 340) cam.look_drag(7.0f, -3.0f);
        if (frame == 340) cam.end_look_drag();
        if (frame % 50 == 0) cam.wheel(frame % 100 == 0 ? 1 : -1);
        if (frame % 70 == 0) cam.magnify(1.05f);
        cam.update(1.0 / 60.0, ROOMS[(frame / 150) % 4].look);
    }
    EXPECT_EQ(testing::allocation_count() - before, 0u);
    // The frames did their work: the bathroom pose was reached and the drag swung back.
    EXPECT_NEAR(node.global_position().x, ROOMS[3].camera.x, 1e-4f);
    EXPECT_LT(cam.yaw(), 0.1f);
}

}  // namespace
}  // namespace fellnest
