// The pointer runs on every motion of the mouse: hovering over the cats, stroking them, pressing
// and lifting the button, taps beside them, the pinch and the blanket's lump touch no heap once
// the cats' ids have been seen (a "pet" command, sent every 140 pixels, is no frame's work).
#include <gtest/gtest.h>

#include "tests/game/home/pointer_scene.h"
#include "tests/support/alloc_counter.h"

namespace fellnest {
namespace {

using testing::LEFT_HELD;
using testing::PointerScene;

TEST(PointerAllocations, HoverStrokePressPinchAndLumpAllocateNothing) {
    PointerScene s;
    Node& blanket = s.scene->add<Node>("Blanket");
    Node& lump = blanket.add<Node>("CatLump");
    const glm::vec2 head = s.head();
    const glm::vec2 back = s.back();
    const glm::vec2 nelka = s.screen(s.nelka_body->world({-0.085f, 0.26f, -0.12f}));
    auto frame = [&](int i) {
        const glm::vec2 at = i % 60 < 20 ? head : (i % 60 < 40 ? back : nelka);
        const bool held = i % 20 >= 5;
        if (i % 20 == 5) s.input.handle(MouseButtonEvent{1, true, at.x, at.y});
        if (i % 20 == 0) s.input.handle(MouseButtonEvent{1, false, at.x, at.y});
        s.move(at + glm::vec2(i % 2 == 0 ? 3.0f : 0.0f, 0.0f), {i % 2 == 0 ? 3.0f : -3.0f, 0.0f}, held ? LEFT_HELD : 0u);
        if (i % 50 == 0) s.input.handle(MouseButtonEvent{1, true, s.beside().x, s.beside().y});
        if (i % 50 == 1) s.input.handle(MouseButtonEvent{1, false, s.beside().x, s.beside().y});
        if (i % 100 == 10) {
            s.finger(TouchEvent::Phase::Down, 1, {0.4f, 0.5f});
            s.finger(TouchEvent::Phase::Down, 2, {0.6f, 0.5f});
            s.finger(TouchEvent::Phase::Move, 2, {0.62f, 0.5f});  // in and out again, so the
            s.finger(TouchEvent::Phase::Move, 2, {0.6f, 0.5f});   // cats stay where they show
            s.finger(TouchEvent::Phase::Up, 2, {0.6f, 0.5f});
            s.finger(TouchEvent::Phase::Up, 1, {0.4f, 0.5f});
        }
        s.brumo->_state = i % 30 < 15 ? CatState::UNDER_BLANKET : CatState::IDLE;
        s.input.update_blanket_lump(&lump);
        s.world.frame();
    };
    for (int i = 0; i < 120; ++i) frame(i);  // the ids and zones seen once
    const int pets = s.pets();
    const std::size_t before = testing::allocation_count();
    for (int i = 0; i < 600; ++i) frame(i);
    EXPECT_EQ(testing::allocation_count() - before, 0u);
    // The frames did stroke: each cat was touched on its zones, short of a command each time.
    EXPECT_EQ(s.pets(), pets);
    EXPECT_EQ(s.input.stroke_cat(), "nelka");
}

}  // namespace
}  // namespace fellnest
