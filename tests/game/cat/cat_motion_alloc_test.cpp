// Six cats move every frame: walking, jumping, arriving and setting off again, and chasing around
// furniture must not touch the heap once their routes and the floor grid's scratch have grown.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include <glm/common.hpp>

#include "tests/game/cat/cat_motion_home.h"
#include "tests/support/alloc_counter.h"

namespace fellnest {
namespace {

constexpr float DT = 1.0f / 30.0f;

TEST(CatMotionAllocations, SteadyFramesOfSixTouringCatsAllocateNothing) {
    const auto home = testing::load_motion_home(FELLNEST_RES_DIR);
    ASSERT_NE(home->root, nullptr) << home->messages;
    testing::CatTour tour(home->table);
    const int round = static_cast<int>(testing::CatTour::STOPS.size());

    // Two rounds of every cat's stops grow what grows.
    for (int frame = 0; frame < 200000 && tour.fewest_arrivals() < 2 * round; ++frame) tour.frame(DT);
    ASSERT_GE(tour.fewest_arrivals(), 2 * round);

    int jumping = 0;
    const std::size_t before = testing::allocation_count();
    for (int frame = 0; frame < 200000 && tour.fewest_arrivals() < 3 * round; ++frame) {
        tour.frame(DT);
        for (std::size_t i = 0; i < testing::CatTour::CATS; ++i) jumping += tour.view(i)._state == CatState::JUMP;
    }
    EXPECT_EQ(testing::allocation_count() - before, 0u);
    EXPECT_GE(tour.fewest_arrivals(), 3 * round);
    EXPECT_GT(jumping, 0);
}

TEST(CatMotionAllocations, AChaseAroundTheBedAllocatesNothingOnceItsPathHasGrown) {
    const auto home = testing::load_motion_home(FELLNEST_RES_DIR);
    ASSERT_NE(home->root, nullptr) << home->messages;
    CatData data;
    CatView view;
    view.setup(data);
    view._spots = &home->table;
    view._enter(CatState::CHASE);

    const auto chase_once = [&view] {
        view.set_position({-2.5f, 0.0f, -0.6f});
        view.motion._chase_path.clear();
        for (int frame = 0; frame < 300; ++frame) {
            const float t = static_cast<float>(frame) * DT;
            const glm::vec3 target = glm::mix(glm::vec3(0.0f, 0.3f, -2.2f), glm::vec3(0.0f, 0.3f, -1.4f), glm::min(t / 4.0f, 1.0f));
            view.motion.chase(target, DT, CatView::RUN_SPEED);
            view.motion.update(DT);
        }
    };
    chase_once();
    const std::size_t before = testing::allocation_count();
    chase_once();
    EXPECT_EQ(testing::allocation_count() - before, 0u);
}

}  // namespace
}  // namespace fellnest
