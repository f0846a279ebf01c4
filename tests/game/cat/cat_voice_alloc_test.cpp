// A cat's voice every frame touches no heap once it runs: the bubble rising and fading, hearts
// rising, the purr playing at full level, an eating loop, and the phone buzzing to the purr.
#include <gtest/gtest.h>

#include <cstddef>

#include "engine/audio/audio_player.h"
#include "engine/render/label_3d.h"
#include "game/cat/cat_view.h"
#include "game/data/home_data.h"
#include "tests/game/cat/cat_voice_world.h"
#include "tests/support/alloc_counter.h"

namespace fellnest {
namespace {

TEST(CatVoiceAllocations, FramesOfABubbleHeartsPurrLoopAndBuzzAllocateNothing) {
    testing::VoiceWorld w;
    int buzzes = 0;
    w.setup.vibrate = [&buzzes](float, float) { ++buzzes; };
    w.saves.home()->bowls.wet = {"wet_tuna", 1.0};
    w.view->debug_force_state("eat");
    w.view->_eat_mode = "bowl";
    w.view->_eat_bowl = "wet";
    w.view->_touch_active = true;
    w.view->_touch_energy = 0.6f;
    w.view->_purr_hold = 100.0f;
    w.view->_hearts += 2;
    // The purr swells, the loop starts, two hearts have risen and wait to be shown again.
    w.run(2.0f);
    ASSERT_TRUE(w.voice().purr_player()->playing());
    ASSERT_TRUE(w.voice().activity_player()->playing());

    const std::size_t before = testing::allocation_count();
    for (int frame = 0; frame < 240; ++frame) {
        if (frame % 60 == 0) w.view->_hearts += 1;  // each overlaps the one before
        if (frame == 150) w.view->say("Schnurr~");
        w.frame();
    }
    EXPECT_EQ(testing::allocation_count() - before, 0u);
    // The frames did their work.
    EXPECT_GT(buzzes, 10);
    EXPECT_TRUE(w.voice().bubble()->visible());
    EXPECT_EQ(w.voice().heart_count(), 1u);
    EXPECT_EQ(w.voice().activity(), "slurp");
}

}  // namespace
}  // namespace fellnest
