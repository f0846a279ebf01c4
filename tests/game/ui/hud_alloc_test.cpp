// The full display, frame after frame, laid out and drawn with GL: idle frames, the pointer moving
// over a button and off it, the frame-rate counter, the log's line fading out, the night fading
// in. None of it touches the heap once the first frames have warmed the caches.
#include <gtest/gtest.h>

#include "engine/render/gl/gl_framebuffer.h"
#include "engine/ui/ui_renderer.h"
#include "hud_fixture.h"
#include "tests/support/alloc_counter.h"
#include "tests/engine/ui/ui_draw_fixture.h"

namespace fellnest {
namespace {

class HudAllocTest : public testing::UiDrawTest {
protected:
    void SetUp() override {
        UiDrawTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string error;
        FramebufferDesc desc;
        desc.width = 1280;
        desc.height = 720;
        desc.depth = DepthAttachment::None;
        screen = GlFramebuffer::create(*device, desc, error);
        ASSERT_TRUE(screen.valid()) << error;

        world = std::make_unique<testing::HudWorld>();
        world->add_cat("mila", "Mila");
        hud = &world->tree.root().add<Hud>("HUD", world->services(fonts->fonts()));
        hud->setup(world->brumo());
        hud->set_cats(world->home().cats);
        hud->set_coins(128);
        hud->set_rooms("Schlafzimmer", {{"living", "Wohnzimmer"}, {"kitchen", "Küche"}, {"bathroom", "Bad"}});
        ASSERT_TRUE(world->settings.set_value("show_fps", Value(true)));
    }
    void TearDown() override {
        if (world && hud != nullptr) world->tree.root().remove_child(*hud);
        world.reset();
        screen = GlFramebuffer();
        UiDrawTest::TearDown();
    }

    // Frames of 1/30 s: the rasteriser is slow, and the counter then shows 30.
    void frame() {
        world->tree.process(1.0 / 30.0);
        ui->draw_into(screen, hud->draw_list());
    }
    void move_to(glm::vec2 p) {
        MouseMotionEvent e;
        e.x = p.x;
        e.y = p.y;
        hud->handle(e);
    }

    GlFramebuffer screen;
    std::unique_ptr<testing::HudWorld> world;
    Hud* hud = nullptr;
};

TEST_F(HudAllocTest, SteadyFramesHoverTheCounterAndTheLogsFadeAllocateNothing) {
    hud->log_message("Hallo! Das ist Brumo.");
    for (int i = 0; i < 15; ++i) frame();
    const UiRect& b = hud->parts().feeding->rect();
    const glm::vec2 over{b.x + b.w * 0.5f, b.y + b.h * 0.5f};
    const glm::vec2 away{640.0f, 380.0f};
    // Once over and off the button, so its looks are known.
    move_to(over);
    frame();
    move_to(away);
    frame();

    const std::size_t before = testing::allocation_count();
    // Ten seconds: the log's line goes out of sight at eight.
    for (int i = 0; i < 300; ++i) {
        if (i % 15 == 0) move_to(i % 30 == 0 ? over : away);
        frame();
    }
    EXPECT_EQ(testing::allocation_count(), before);
    EXPECT_FALSE(hud->parts().log_text->visible());
    EXPECT_EQ(hud->parts().fps->text(), "30 FPS");
    EXPECT_GT(ui->stats().quads, 100);
}

TEST_F(HudAllocTest, TheNightFadingInAllocatesNothing) {
    for (int i = 0; i < 10; ++i) frame();
    // A first night warms what fading and the overlay's text need.
    hud->show_night(true, "Gute Nacht, Brumo.", "Er kuschelt sich ganz nah an dich.", true);
    for (int i = 0; i < 60; ++i) frame();
    hud->show_night(false);
    for (int i = 0; i < 60; ++i) frame();
    hud->show_night(true, "Gute Nacht, Brumo.", "Er kuschelt sich ganz nah an dich.", true);

    const std::size_t before = testing::allocation_count();
    for (int i = 0; i < 50; ++i) frame();  // the whole fade of 1.5 s
    EXPECT_EQ(testing::allocation_count(), before);
    EXPECT_FLOAT_EQ(hud->night_opacity(), 1.0f);
}

}  // namespace
}  // namespace fellnest
