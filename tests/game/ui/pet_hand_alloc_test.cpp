// The petting hand's frames allocate nothing: showing it along a moving stroke, pressing and
// wiggling, fading out and in again, as the pointer drives it every frame.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "game/ui/pet_hand.h"
#include "tests/support/alloc_counter.h"

namespace fellnest {
namespace {

TEST(PetHandAlloc, StrokingFadingAndWigglingTouchNoHeap) {
    RealFileSystem files;
    const Log log;
    auto model = PetHand::load_model(files, FELLNEST_TEST_RES_DIR, log);
    ASSERT_NE(model, nullptr);
    PetHand hand(std::move(model));
    ASSERT_EQ(hand.fingers().size(), 5u);
    Camera3D camera;
    hand.set_camera(&camera);
    hand.show_at({0.0f, 0.3f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, true);
    hand.step(1.0 / 60.0);

    const std::size_t before = testing::allocation_count();
    for (int frame = 0; frame < 600; ++frame) {
        const float t = float(frame) / 60.0f;
        const bool stroking = (frame / 120) % 2 == 0;
        if (stroking) {
            const glm::vec3 point(0.04f * std::sin(t * 4.0f), 0.3f, 0.0f);
            // Every third frame the stroke runs along the normal: the heading's fallbacks.
            const glm::vec3 direction = frame % 3 == 0 ? glm::vec3(0.0f) : glm::vec3(std::cos(t * 4.0f), 0.0f, -0.5f);
            hand.show_at(point, {0.0f, 1.0f, 0.1f}, direction, frame % 60 < 40);
            hand.set_motion(0.6f);
        } else {
            hand.hide_hand();
        }
        hand.step(1.0 / 60.0);
    }
    EXPECT_EQ(testing::allocation_count() - before, 0u);
}

}  // namespace
}  // namespace fellnest
