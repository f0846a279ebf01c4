/*
 * Checks the values the game's theme gives its widgets and how icon files are chosen, located and
 * read. The theme tests build a theme with make_theme and read it back by variant, kind and entry
 * name. Number lookups also pass a fallback that differs from the expected value, so a missing
 * entry fails instead of passing by luck. The icon tests go from the pure size choice, through
 * path building on a directory that need not exist, to reading pictures from the test resource
 * directory.
 */
#include "game/ui/theme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/log.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_image.h"

namespace fellnest {
namespace {

using namespace ui_colors;

TEST(CardStyle, DefaultsAndArgumentsShapeTheBox) {
    const BoxStyle plain = card_style();
    EXPECT_EQ(plain.fill, CARD);
    EXPECT_FLOAT_EQ(plain.corner_radius, 18.0f);
    EXPECT_EQ(plain.content_margin, Insets::all(14.0f));
    EXPECT_FLOAT_EQ(plain.border_width, 2.0f);
    EXPECT_EQ(plain.border_color, LINE);
    EXPECT_TRUE(plain.draws_shadow());
    EXPECT_EQ(plain.shadow_offset, glm::vec2(0.0f, 3.0f));

    const glm::vec4 paper{0.97f, 0.93f, 0.84f, 1.0f};
    // The arguments are fill, corner radius and content margin, in that order. The border is not
    // among them, so this card must still have the LINE border of the plain one.
    const BoxStyle own = card_style(paper, 10.0f, 28.0f);
    EXPECT_EQ(own.fill, paper);
    EXPECT_FLOAT_EQ(own.corner_radius, 10.0f);
    EXPECT_EQ(own.content_margin, Insets::all(28.0f));
    EXPECT_EQ(own.border_color, LINE);
}

TEST(GameTheme, EveryCallIsANewThemeSoAScreenMayChangeItsOwn) {
    std::shared_ptr<Theme> a = make_theme();
    std::shared_ptr<Theme> b = make_theme();
    // Compares the pointers, not the contents. If make_theme handed out one shared theme, the
    // ACCENT set on a would also show up in b.
    ASSERT_NE(a, b);
    a->set_color("Label", "font_color", ACCENT);
    EXPECT_EQ(b->color_or("", "Label", "font_color", glm::vec4(0.0f)), INK);
}

TEST(GameTheme, ButtonsChangeTheirLookByState) {
    std::shared_ptr<Theme> t = make_theme();
    const BoxStyle normal = t->box_or("", "Button", "normal");
    const BoxStyle hover = t->box_or("", "Button", "hover");
    const BoxStyle pressed = t->box_or("", "Button", "pressed");
    const BoxStyle disabled = t->box_or("", "Button", "disabled");
    EXPECT_EQ(normal.border_color, LINE);
    EXPECT_EQ(hover.border_color, ACCENT);
    EXPECT_TRUE(normal.draws_shadow());
    EXPECT_FALSE(pressed.draws_shadow());
    EXPECT_EQ(normal.content_margin, (Insets{16.0f, 8.0f, 18.0f, 8.0f}));
    // Only the difference from the normal fill is required, so the disabled shade can be tuned
    // without touching this test.
    EXPECT_NE(disabled.fill, normal.fill);
    EXPECT_EQ(t->color_or("", "Button", "font_disabled_color", glm::vec4(0.0f)), faded(INK, 0.45f));
    // No focus frame around a focused button.
    EXPECT_EQ(t->box("", "Button", "focus"), nullptr);
    EXPECT_FLOAT_EQ(t->number_or("", "Button", "icon_max_width", 0.0f), 26.0f);
}

TEST(GameTheme, LabelVariantsStateOnlyWhatDiffers) {
    std::shared_ptr<Theme> t = make_theme();
    EXPECT_EQ(t->color_or("", "Label", "font_color", glm::vec4(0.0f)), INK);
    // The fallback is -1 because the expected value is 0: with a fallback of 0, a theme that lacks
    // the entry would pass too.
    EXPECT_FLOAT_EQ(t->number_or("", "Label", "outline_size", -1.0f), 0.0f);
    EXPECT_EQ(t->color_or("OverlayLabel", "Label", "font_color", glm::vec4(0.0f)), OVERLAY_TEXT);
    EXPECT_FLOAT_EQ(t->number_or("OverlayLabel", "Label", "outline_size", 0.0f), 5.0f);
    EXPECT_EQ(t->color_or("MutedLabel", "Label", "font_color", glm::vec4(0.0f)), faded(INK, 0.65f));
    EXPECT_FLOAT_EQ(t->number_or("MutedLabel", "Label", "font_size", 0.0f), 15.0f);
    // A muted label is still unoutlined: the variant falls back to the kind.
    EXPECT_FLOAT_EQ(t->number_or("MutedLabel", "Label", "outline_size", -1.0f), 0.0f);
}

TEST(GameTheme, TextFieldsAreWhiteCardsWithoutShadow) {
    std::shared_ptr<Theme> t = make_theme();
    const BoxStyle field = t->box_or("", "TextField", "normal");
    EXPECT_EQ(field.fill, glm::vec4(1.0f, 1.0f, 1.0f, 0.95f));
    EXPECT_FLOAT_EQ(field.corner_radius, 12.0f);
    EXPECT_EQ(field.content_margin, Insets::all(8.0f));
    EXPECT_FALSE(field.draws_shadow());
    EXPECT_EQ(t->color_or("", "TextField", "placeholder_color", glm::vec4(0.0f)), faded(INK, 0.45f));
}

TEST(GameTheme, BarsRunOnAFaintInkTrackWithRoundEnds) {
    std::shared_ptr<Theme> t = make_theme();
    const BoxStyle track = t->box_or("", "ProgressBar", "background");
    EXPECT_EQ(track.fill, faded(INK, 0.1f));
    EXPECT_FLOAT_EQ(track.corner_radius, 6.0f);
    EXPECT_FLOAT_EQ(t->box_or("", "ProgressBar", "fill").corner_radius, 6.0f);
}

TEST(Icons, TheDrawnSizeAtOrAboveWhatIsShown) {
    struct Case {
        float pixels;
        int size;
    };
    // A size between two drawn ones takes the larger, so a picture is shrunk rather than enlarged:
    // 27 takes 44 and 52.5 takes 96. Above the largest drawn size there is nothing larger to take,
    // so 117 stays at 96.
    for (const Case& c : {Case{22.0f, 22}, Case{21.0f, 22}, Case{24.0f, 24}, Case{25.0f, 26}, Case{26.0f, 26},
                          Case{27.0f, 44}, Case{44.0f, 44}, Case{49.5f, 52}, Case{52.0f, 52}, Case{52.5f, 96},
                          Case{117.0f, 96}}) {
        EXPECT_EQ(Icons::size_for(c.pixels), c.size) << c.pixels;
    }
    // The third argument scales the requested size before the choice: 22 * 2.25 = 49.5 takes the
    // 52 folder, and 26 * 2.25 = 58.5 takes 96, whose pictures lie directly in icons/ without a
    // size folder. Without that argument, 26 stays 26.
    Icons phone("/res", nullptr, 2.25f);
    EXPECT_EQ(phone.path_for("coin", 22.0f), std::filesystem::path("/res/assets/ui/icons/52/coin.png"));
    EXPECT_EQ(phone.path_for("coin", 26.0f), std::filesystem::path("/res/assets/ui/icons/coin.png"));
    Icons desk("/res", nullptr);
    EXPECT_EQ(desk.path_for("menu", 26.0f), std::filesystem::path("/res/assets/ui/icons/26/menu.png"));
}

TEST(Icons, GeneratedPicturesAreReadOnceAndShared) {
    Icons icons(FELLNEST_TEST_RES_DIR, nullptr);
    std::shared_ptr<const UiImage> coin = icons.icon("coin", 24.0f);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->width(), 24);
    // The same pointer is expected, not just an equal picture: the second request must come from
    // what the first one loaded.
    EXPECT_EQ(icons.icon("coin", 24.0f), coin);
    // 40 is not a drawn size, so the 44 picture is returned. Its width is that of the file and not
    // the requested one; whoever draws it has to scale it.
    std::shared_ptr<const UiImage> big = icons.icon("coin", 40.0f);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->width(), 44);
}

TEST(Icons, AMissingPictureIsOneWarningAndNoIcon) {
    std::vector<std::string> lines;
    // Keeps warnings only, so lines.size() counts warnings whatever else is logged. The callback
    // holds a reference to lines, which is therefore declared first and outlives the log.
    Log log([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) lines.emplace_back(text);
    });
    Icons icons(FELLNEST_TEST_RES_DIR, &log);
    EXPECT_EQ(icons.icon("no_such_icon", 22.0f), nullptr);
    // 22 and 44 lead to different files, yet only one warning is expected: a missing picture is
    // reported once per name, not once per size.
    EXPECT_EQ(icons.icon("no_such_icon", 44.0f), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no_such_icon"), std::string::npos);
}

}  // namespace
}  // namespace fellnest
