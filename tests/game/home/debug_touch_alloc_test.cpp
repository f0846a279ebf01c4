// The --touch= start option strokes every frame: aiming at the zone and the pointer's stroke
// touch no heap between its "pet" commands (one every eighteen frames, no frame's work).
#include <gtest/gtest.h>

#include <vector>

#include "game/home/debug_touch.h"
#include "tests/game/home/pointer_scene.h"
#include "tests/support/alloc_counter.h"

namespace fellnest {
namespace {

using testing::PointerScene;

TEST(DebugTouchAllocations, TheFramesBetweenTwoPetsAllocateNothing) {
    for (const char* zone : {"head", "belly", "leg"}) {
        SCOPED_TRACE(zone);
        PointerScene s;
        std::vector<CatView*> views{s.brumo, s.nelka};
        DebugTouch touch(zone);
        const auto frame = [&] {
            touch.update(0.05, s.input, views, s.cam);
            s.world.frame();
        };
        // A second's wait, then strokes until the first "pet".
        while (s.pets() == 0) frame();
        for (int round = 0; round < 4; ++round) {
            const std::size_t before = testing::allocation_count();
            for (int i = 0; i < 17; ++i) frame();
            EXPECT_EQ(testing::allocation_count() - before, 0u);
            EXPECT_EQ(s.pets(), round + 1);
            frame();  // the one with the "pet"
        }
        EXPECT_EQ(s.pets(), 5);
    }
}

}  // namespace
}  // namespace fellnest
