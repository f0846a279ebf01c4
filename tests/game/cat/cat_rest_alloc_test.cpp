// Resting cats live on every frame: their clocks, facing, idle actions with their moods, sounds
// and lines, a sleeper keeping its place, the label and the animation's rhythm must not touch the
// heap once each has run for a while.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "game/cat/cat_view.h"
#include "tests/game/cat/cat_life_world.h"
#include "tests/support/alloc_counter.h"

namespace fellnest {
namespace {

using State = CatState;

TEST(CatLifeAllocations, SteadyFramesOfSixRestingCatsAllocateNothing) {
    testing::CatWorld world;
    ASSERT_NE(world.flat, nullptr);
    const State states[] = {State::SIT, State::IDLE, State::LOAF, State::SIT, State::LOAF, State::SLEEP};
    int sounds = 0;
    std::size_t lines = 0;
    for (std::size_t i = 0; i < std::size(states); ++i) {
        CatData& cat = i == 0 ? world.brumo() : world.add_family(FAMILY[(i - 1) % FAMILY.size()].id);
        cat.is_sleeping = states[i] == State::SLEEP;
        cat.sleep_spot = "tree_mid";
        CatView& view = world.add_view(cat, world.spot("bed") + glm::vec3(0.4f * static_cast<float>(i), 0.0f, 0.6f), 40 + i);
        if (states[i] != State::SLEEP) view._enter(states[i], 1e6f);
        view.offscreen = i % 2 == 1;
        view.animate = [](float) {};
        view.play_sound = [&sounds](std::string_view, const glm::vec3&, float) { ++sounds; };
        view.said.connect([&lines](std::string_view text) { lines += text.size(); });
    }
    world.run(120.0f);  // every action's name and every line once

    const int sounds_before = sounds;
    const std::size_t lines_before = lines;
    const std::size_t before = testing::allocation_count();
    int actions = 0;
    for (int frame = 0; frame < 240 * 60; ++frame) {
        world.frame();
        for (const CatView* view : world.views) actions += view->_action.empty() ? 0 : 1;
    }
    EXPECT_EQ(testing::allocation_count() - before, 0u);
    EXPECT_GT(actions, 0);
    // Sneezes and chatter were heard and said meanwhile.
    EXPECT_GT(sounds, sounds_before);
    EXPECT_GT(lines, lines_before);
    EXPECT_EQ(world.views.back()->_state, State::SLEEP);
}

}  // namespace
}  // namespace fellnest
