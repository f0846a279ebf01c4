// What controls put into the draw list: theme entries by variant and kind, per-state button
// styles, progress bars, pictures fitted into their rectangles, opacity and clipping down the
// tree.
#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "engine/ui/button.h"
#include "engine/ui/containers.h"
#include "engine/ui/image_view.h"
#include "engine/ui/label.h"
#include "engine/ui/option_list.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/slider.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_image.h"
#include "ui_fixture.h"

namespace fellnest {
namespace {

using ControlsTest = testing::UiTest;

// Keeps the order of painting. The pointers lead into the list's own commands, so use them before
// the list is built again.
std::vector<const DrawCmd*> of_kind(const DrawList& list, DrawKind kind) {
    std::vector<const DrawCmd*> out;
    for (const DrawCmd& c : list.commands()) {
        if (c.kind == kind) out.push_back(&c);
    }
    return out;
}

TEST_F(ControlsTest, ThemeFindsTheVariantFirstThenTheKind) {
    auto theme = std::make_shared<Theme>();
    theme->default_font_size = 18;
    theme->set_color("Label", "font_color", {0.1f, 0.1f, 0.1f, 1});
    theme->set_color("MutedLabel", "font_color", {0.5f, 0.5f, 0.5f, 1});
    theme->set_number("MutedLabel", "font_size", 15);
    root->set_theme(theme);
    // The labels share one text, so differences in colour and size come from the theme alone.
    Label& plain = root->content().add<Label>("Satt");
    Label& muted = root->content().add<Label>("Satt");
    muted.set_variant("MutedLabel");
    Label& other = root->content().add<Label>("Satt");
    other.set_variant("NoSuchLabel");
    frame();
    EXPECT_EQ(plain.color(), glm::vec4(0.1f, 0.1f, 0.1f, 1));
    // "Label" has no font_size entry here, so the theme's default of 18 applies.
    EXPECT_EQ(plain.font_size(), 18);
    EXPECT_EQ(muted.color(), glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(muted.font_size(), 15);
    EXPECT_EQ(other.color(), plain.color()) << "an unknown variant is the kind itself";
    // The same text at 15 instead of 18 asks for less room: the variant's font size reaches the
    // layout, not just the drawing.
    EXPECT_LT(muted.minimum_size().x, plain.minimum_size().x);

    // A theme set on a subtree wins there; switching the variant looks it up again.
    auto dark = std::make_shared<Theme>(*theme);
    // The copy keeps the "MutedLabel" entries, so the variant is still found below while plain
    // labels turn white.
    dark->set_color("Label", "font_color", {1, 1, 1, 1});
    Panel& night = root->content().add<Panel>();
    night.set_theme(dark);
    Label& inside = night.add<Label>("Gute Nacht");
    frame();
    EXPECT_EQ(inside.color(), glm::vec4(1, 1, 1, 1));
    inside.set_variant("MutedLabel");
    EXPECT_EQ(inside.color(), glm::vec4(0.5f, 0.5f, 0.5f, 1));
}

// These values are pinned one by one, so a change to the default theme has to be made here as
// well.
TEST_F(ControlsTest, DefaultThemeIsTheWarmOne) {
    const Theme& t = root->theme();
    const glm::vec4 ink{0.28f, 0.22f, 0.17f, 1.0f};
    EXPECT_EQ(t.default_font_size, 18);
    EXPECT_EQ(t.color_or("", "Label", "font_color", {}), ink);
    // The last argument is what comes back when neither name has an entry. It differs from the
    // expected 5, so a missing entry fails the test.
    EXPECT_EQ(t.number_or("OverlayLabel", "Label", "outline_size", 0), 5);
    EXPECT_EQ(t.color_or("MutedLabel", "Label", "font_color", {}), glm::vec4(0.28f, 0.22f, 0.17f, 0.65f));
    const BoxStyle* button = t.box("", "Button", "normal");
    // box() gives null where the theme has no such style, as for "focus" below, so the pointer is
    // checked before it is read.
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->corner_radius, 22);
    EXPECT_EQ(button->content_margin, (Insets{16, 8, 18, 8}));
    EXPECT_EQ(t.box("", "Button", "pressed")->shadow_color.a, 0) << "a pressed button has no shadow";
    EXPECT_EQ(t.box("", "Button", "hover")->border_color, glm::vec4(0.86f, 0.52f, 0.36f, 1.0f));
    EXPECT_EQ(t.box("", "Button", "focus"), nullptr) << "no focus frame";
    const BoxStyle* card = t.box("", "Panel", "panel");
    EXPECT_EQ(card->shadow_size, 8);
    EXPECT_EQ(card->shadow_offset, glm::vec2(0, 3));
    EXPECT_EQ(card->content_margin, Insets::all(14));
}

TEST_F(ControlsTest, ButtonDrawsTheStyleOfItsState) {
    Button& b = root->content().add<Button>("Knopf");
    b.set_position({10, 10});
    b.set_min_size({100, 40});
    BoxStyle hot;
    hot.fill = {1, 0, 0, 1};
    b.set_style(Button::State::Hover, hot);
    frame();
    // Asks for the list anew at each call, so each check sees the button as the latest event left
    // it. The button's own box is the first one painted.
    const auto fill = [&] { return of_kind(root->draw_list(), DrawKind::Box).front()->style.fill; };
    const glm::vec4 normal = root->theme().box("", "Button", "normal")->fill;
    EXPECT_EQ(fill(), normal);
    move(50, 30);
    EXPECT_EQ(fill(), hot.fill) << "its own hover style";
    press(50, 30);
    // Only the hover style was replaced; the other states still come from the theme.
    EXPECT_EQ(fill(), root->theme().box("", "Button", "pressed")->fill);
    release(50, 30);
    // The pointer is still over the button, so this also shows that disabled wins over hover.
    b.set_disabled(true);
    EXPECT_EQ(fill(), root->theme().box("", "Button", "disabled")->fill);
    const auto text = of_kind(root->draw_list(), DrawKind::Text);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_NEAR(text[0]->color.a, 0.45f, 1e-6f) << "disabled text is faint";
}

TEST_F(ControlsTest, ProgressBarFillsItsShareAndHoldsItsRange) {
    ProgressBar& bar = root->content().add<ProgressBar>(0.0f, 100.0f);
    bar.set_position({0, 0});
    bar.set_min_size({150, 12});
    bar.set_fill_color({0.87f, 0.4f, 0.35f, 1});
    // The fill is the value's share of 150 pixels, brought to a whole pixel: 24.9 of 100 is 37.35
    // and is drawn 37 wide. Values of -5 and 140 are held at the ends of the range, giving 0 and
    // 150.
    const std::pair<float, float> cases[] = {{24.9f, 37}, {50, 75}, {-5, 0}, {140, 150}};
    for (auto [value, width] : cases) {
        bar.set_value(value);
        frame();
        const auto boxes = of_kind(root->draw_list(), DrawKind::Box);
        // An empty bar draws its track alone, with no fill box of zero width, so boxes[1] may be
        // read only when there is a width.
        ASSERT_EQ(boxes.size(), width > 0 ? 2u : 1u) << value;
        EXPECT_EQ(boxes[0]->rect.w, 150);
        if (width > 0) {
            EXPECT_EQ(boxes[1]->rect.w, width) << value;
            EXPECT_EQ(boxes[1]->style.fill, glm::vec4(0.87f, 0.4f, 0.35f, 1));
        }
    }
}

TEST_F(ControlsTest, PicturesFitTheirRectangle) {
    Image image;
    image.width = 40;
    image.height = 20;
    image.rgba.assign(40 * 20 * 4, 255);
    auto picture = UiImage::from_image(std::move(image));
    ImageView& view = root->content().add<ImageView>(picture);
    view.set_position({0, 0});
    frame();
    EXPECT_EQ(view.rect().size(), glm::vec2(40, 20)) << "its own size when none is asked";
    view.set_min_size({100, 100});
    // Contain takes the smaller of 100/40 and 100/20, so the picture grows 2.5 times to 100 by 50
    // and has 25 pixels free above it. Centre keeps 40 by 20 and leaves 30 at the side and 40
    // above.
    const std::pair<ImageView::Fit, UiRect> cases[] = {
        {ImageView::Fit::Stretch, {0, 0, 100, 100}},
        {ImageView::Fit::Contain, {0, 25, 100, 50}},
        {ImageView::Fit::Centre, {30, 40, 40, 20}},
    };
    for (auto [fit, want] : cases) {
        view.set_fit(fit);
        frame();
        EXPECT_EQ(view.picture_rect(), want);
        const auto images = of_kind(root->draw_list(), DrawKind::Image);
        ASSERT_EQ(images.size(), 1u);
        // The rectangle the view reports and the one it draws must be the same.
        EXPECT_EQ(images[0]->rect, want);
    }
}

TEST_F(ControlsTest, OpacityMultipliesDownTheTreeAndHiddenOrClearControlsDrawNothing) {
    Panel& card = root->content().add<Panel>();
    card.set_opacity(0.5f);
    Label& label = card.add<Label>("Satt");
    label.set_opacity(0.5f);
    frame();
    auto text = of_kind(root->draw_list(), DrawKind::Text);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_FLOAT_EQ(text[0]->opacity, 0.25f);
    card.set_opacity(0.0f);
    frame();
    // A clear parent takes its whole subtree along, its own box included.
    EXPECT_TRUE(root->draw_list().commands().empty());
    card.set_opacity(1.0f);
    label.hide();
    frame();
    // Just the label is hidden; the card is opaque again and may draw its box, so only text is
    // looked for.
    EXPECT_TRUE(of_kind(root->draw_list(), DrawKind::Text).empty());
}

TEST_F(ControlsTest, AScrollAreaClipsWhatItHoldsAndLeavesOutWhatIsFarOutside) {
    ScrollArea& area = root->content().add<ScrollArea>();
    area.set_position({100, 100});
    area.set_min_size({200, 100});
    Column& col = area.add<Column>();
    // At least 1000 pixels of cards in a window 100 pixels high, so most of them lie far outside.
    for (int i = 0; i < 20; ++i) col.add<Panel>().set_min_size({0, 50});
    frame();
    const auto boxes = of_kind(root->draw_list(), DrawKind::Box);
    // Two cards show, a third only by its shadow below the edge; the rest are left out. The
    // grabber is drawn over them.
    EXPECT_LE(boxes.size(), 4u);
    // The clip is the area's own rectangle, and it holds for the grabber's box too.
    for (const DrawCmd* b : boxes) EXPECT_EQ(b->clip, (UiRect{100, 100, 200, 100}));
}

TEST_F(ControlsTest, TheDropDownListWearsItsOwnersTheme) {
    // Starts as a copy of the root's theme, so the look of the list's panel is the one thing that
    // changes.
    auto theme = std::make_shared<Theme>(root->theme());
    BoxStyle list_look;
    list_look.fill = {0.1f, 0.2f, 0.3f, 1};
    theme->set_box("PopupPanel", "panel", list_look);
    Panel& page = root->content().add<Panel>();
    // Set on the page and not on the root, so the list's panel must look the theme up through the
    // list that opened it.
    page.set_theme(theme);
    OptionList& list = page.add<OptionList>();
    list.set_align(Align::Begin, Align::Begin);
    list.add_item("Niedrig");
    list.add_item("Hoch");
    frame();
    list.open_list();
    frame();
    ASSERT_NE(list.list_panel(), nullptr);
    EXPECT_EQ(list.list_panel()->style().fill, list_look.fill);
}

}  // namespace
}  // namespace fellnest
