// A screen full of controls, frame after frame: idle frames, the pointer moving over buttons,
// the wheel scrolling, a label and the need bars changing their values, and drawing it all with
// GL touch no heap once the first frames have warmed the caches.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/text/font_files.h"
#include "engine/ui/button.h"
#include "engine/ui/option_list.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_root.h"
#include "tests/engine/render/gl/gl_fixture.h"
#include "tests/support/alloc_counter.h"
#include "tools/ui_gallery/gallery.h"

namespace fellnest::test {
namespace {

// Runs real interface frames against a GL framebuffer and compares the heap allocation count
// before and after. SetUp builds fonts, then the renderer that uses them, then the target; each
// test feeds events to a UiRoot, and frame() updates it and draws its list into that target. Fonts
// that are not installed skip the test, while any other failure to load or create fails it.
class UiAllocTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!std::filesystem::exists(std::filesystem::path(FELLNEST_TEST_RES_DIR) / FONT_REGULAR)) {
            GTEST_SKIP() << "fonts missing in " << FELLNEST_TEST_RES_DIR;
        }
        std::string error;
        fonts = OwnedFonts::load(FELLNEST_TEST_RES_DIR, error);
        ASSERT_TRUE(fonts) << error;
        ui = UiRenderer::create(*device, FELLNEST_TEST_RES_DIR, *fonts, error);
        ASSERT_TRUE(ui) << error;
        FramebufferDesc desc;
        desc.width = 1280;
        desc.height = 720;
        desc.depth = DepthAttachment::None;
        screen = GlFramebuffer::create(*device, desc, error);
        ASSERT_TRUE(screen.valid()) << error;
    }
    void TearDown() override {
        // Released in the reverse order of SetUp: the renderer was created with the fonts, and
        // both it and the framebuffer with the device, so they go before the base class tears
        // down.
        screen = GlFramebuffer();
        ui.reset();
        fonts.reset();
        GlTest::TearDown();
    }

    void frame(UiRoot& root) {
        root.update(1.0f / 60.0f);
        ui->draw_into(screen, root.draw_list());
    }
    static void move_to(UiRoot& root, glm::vec2 p) {
        MouseMotionEvent e;
        e.x = p.x;
        e.y = p.y;
        root.handle(e);
    }

    std::unique_ptr<OwnedFonts> fonts;
    std::unique_ptr<UiRenderer> ui;
    GlFramebuffer screen;
};

TEST_F(UiAllocTest, SteadyFramesOfBothGalleryPagesAllocateNothing) {
    for (GalleryPage page : {GalleryPage::Hud, GalleryPage::Controls}) {
        UiRoot root(fonts->fonts());
        root.set_viewport({1280, 720});
        GalleryParts parts = build_gallery(root, FELLNEST_TEST_RES_DIR, page, false);
        // Lays the page out once, so that the button's rectangle read below is already in place.
        root.update(0.0f);

        // Whatever the steady frames will touch: two places for the pointer, two coin counts.
        const Control* button = page == GalleryPage::Hud ? static_cast<const Control*>(parts.tooltip_button) : parts.options;
        ASSERT_NE(button, nullptr);
        const glm::vec2 away{640, 400};
        const glm::vec2 over = button->rect().position() + glm::vec2(8, 8);
        Label& counter = root.content().add<Label>("12 Taler");
        counter.set_position({600, 690});
        // One step is three frames, each after a different kind of change. Odd steps undo what
        // even ones did, pointer, text and wheel alike, so a pair of steps uses both variants and
        // the scrolling does not drift.
        const auto steady = [&](int i) {
            frame(root);
            move_to(root, i % 2 == 0 ? over : away);
            frame(root);
            counter.set_text(i % 2 == 0 ? "13 Taler" : "12 Taler");
            MouseWheelEvent wheel;
            wheel.dy = i % 2 == 0 ? -1.0f : 1.0f;
            root.handle(wheel);
            frame(root);
        };
        // Four steps run both variants twice before counting starts; a glyph or buffer first
        // needed later would show up as an allocation.
        for (int i = 0; i < 4; ++i) steady(i);
        const std::size_t before = testing::allocation_count();
        for (int i = 0; i < 20; ++i) steady(i);
        EXPECT_EQ(testing::allocation_count(), before) << (page == GalleryPage::Hud ? "display page" : "controls page");
        // Guards against passing on an empty screen, where drawing nothing would allocate nothing
        // either.
        EXPECT_GT(ui->stats().quads, 100);
    }
}

}  // namespace
}  // namespace fellnest::test
