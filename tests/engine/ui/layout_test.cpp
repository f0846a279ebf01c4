// Layout: rows, columns, grids, wrapping rows, centring, margins and cards; minimum sizes from
// content, stretch, show and hide with reflow; text that wraps and is cut short; when layout
// and painting run at all.
#include <gtest/gtest.h>

#include "engine/ui/containers.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_scale.h"
#include "ui_fixture.h"

namespace fellnest {
namespace {

using LayoutTest = testing::UiTest;

// Adds a plain control with a minimum size and returns it, so a test can build a tree in a few
// lines and read the rectangles later. The tests share one shape: build under root->content(),
// call frame() where a layout is needed, then compare rect() or minimum_size() with values worked
// out by hand. Those values rest on a content area of 800 by 600 logical pixels, so another
// viewport would shift whatever fills, centres or sits at the end.
Control& sized(Control& parent, float w, float h) {
    Control& c = parent.add<Control>();
    c.set_min_size({w, h});
    return c;
}

// The row's minimum is the sum along it and the largest across it: 100 + 10 + 50 = 160 by max(20,
// 30) = 30. The children are still 600 high, because by default the row fills the content and they
// fill the row.
TEST_F(LayoutTest, RowPlacesChildrenAfterEachOtherWithGaps) {
    Row& row = root->content().add<Row>(10.0f);
    Control& a = sized(row, 100, 20);
    Control& b = sized(row, 50, 30);
    frame();
    EXPECT_EQ(a.rect(), (UiRect{0, 0, 100, 600}));
    EXPECT_EQ(b.rect(), (UiRect{110, 0, 50, 600}));
    EXPECT_EQ(row.minimum_size(), glm::vec2(160, 30));
}

TEST_F(LayoutTest, SpareRoomGoesToExpandingChildrenByStretch) {
    struct Case {
        float width;
        float a_min, b_min;
        float a_stretch, b_stretch;
        float a_want, b_want;
    };
    // 700 spare shared 1:3; a child whose share would fall below its minimum keeps the minimum.
    const Case cases[] = {
        {800, 0, 0, 1, 3, 175, 525},
        {800, 0, 0, 1, 1, 350, 350},
        {400, 250, 0, 1, 1, 250, 50},
        {200, 150, 80, 1, 1, 150, 80},  // asked narrower than its children: the row keeps them whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        root->content().clear_children();
        Row& row = root->content().add<Row>();
        row.set_min_size({c.width, 0});
        // Begin keeps the row at its minimum width; filling would make it 800 in every case. The
        // fixed child's 100 comes off first: 400 leaves 300, a would get 150 but keeps its 250,
        // and b takes the remaining 50. At 200 the minimums add up to 330, and the row grows to
        // that.
        row.set_h_align(Align::Begin);
        sized(row, 100, 10);
        Control& a = sized(row, c.a_min, 10);
        Control& b = sized(row, c.b_min, 10);
        a.set_expand_h(true);
        b.set_expand_h(true);
        a.set_stretch(c.a_stretch);
        b.set_stretch(c.b_stretch);
        frame();
        EXPECT_EQ(a.rect().w, c.a_want);
        EXPECT_EQ(b.rect().w, c.b_want);
        EXPECT_EQ(b.rect().x, 100 + c.a_want);
    }
}

// A hidden child gives up one gap along with its height: three children need 3 * 40 + 2 * 5 = 130,
// two need 2 * 40 + 5 = 85. Begin lets the column shrink to its minimum, so its height shows the
// change.
TEST_F(LayoutTest, HidingAChildReflowsItsColumnAndShowingItBack) {
    Column& col = root->content().add<Column>(5.0f);
    col.set_v_align(Align::Begin);
    sized(col, 10, 40);
    Control& b = sized(col, 10, 40);
    Control& c = sized(col, 10, 40);
    frame();
    EXPECT_EQ(c.rect().y, 90);
    EXPECT_EQ(col.rect().h, 130);
    b.hide();
    frame();
    EXPECT_EQ(c.rect().y, 45);
    EXPECT_EQ(col.rect().h, 85);
    b.show();
    frame();
    EXPECT_EQ(b.rect().y, 45);
    EXPECT_EQ(c.rect().y, 90);
}

TEST_F(LayoutTest, ContentAlignPlacesTheChildrenAsABlock) {
    const std::pair<Align, float> cases[] = {{Align::Begin, 0}, {Align::Center, 300}, {Align::End, 600}};
    for (auto [align, x] : cases) {
        root->content().clear_children();
        Row& row = root->content().add<Row>();
        // Neither child expands, so the row has 800 - 200 = 600 left over, and the alignment puts
        // it after, around or before the pair.
        row.set_content_align(align);
        Control& a = sized(row, 100, 10);
        sized(row, 100, 10);
        frame();
        EXPECT_EQ(a.rect().x, x);
    }
}

TEST_F(LayoutTest, ChildSitsInItsSlotByAlignmentInsideItsMargins) {
    struct Case {
        Align h, v;
        UiRect want;
    };
    // Margins run left, top, right, bottom and leave a slot of 788 by 586. Centre: 5 + (788 - 100)
    // / 2 = 349 and 6 + (586 - 50) / 2 = 274. End: 800 - 7 - 100 = 693 and 600 - 8 - 50 = 542.
    const Case cases[] = {
        {Align::Fill, Align::Fill, {5, 6, 788, 586}},
        {Align::Begin, Align::Begin, {5, 6, 100, 50}},
        {Align::Center, Align::Center, {349, 274, 100, 50}},  // centred inside the margins
        {Align::End, Align::End, {693, 542, 100, 50}},
    };
    for (const Case& c : cases) {
        root->content().clear_children();
        Control& child = sized(root->content(), 100, 50);
        child.set_margin({5, 6, 7, 8});
        child.set_align(c.h, c.v);
        frame();
        EXPECT_EQ(child.rect(), c.want);
        EXPECT_EQ(child.outer_minimum(), glm::vec2(112, 64));
    }
}

TEST_F(LayoutTest, GridColumnsAreAsWideAsTheirWidestAndExpandingOnesShareTheRest) {
    Grid& grid = root->content().add<Grid>(2, 4.0f, 3.0f);
    grid.set_align(Align::Begin, Align::Begin);
    Control& c0 = sized(grid, 50, 10);
    Control& c1 = sized(grid, 80, 20);
    Control& c2 = sized(grid, 70, 30);
    Control& c3 = sized(grid, 40, 5);
    frame();
    // Columns are max(50, 70) = 70 and max(80, 40) = 80, rows max(10, 20) = 20 and max(30, 5) =
    // 30; with gaps of 4 and 3 that makes 154 by 53. Each child fills its cell, so c0 gets 70 by
    // 20.
    EXPECT_EQ(grid.minimum_size(), glm::vec2(154, 53));
    EXPECT_EQ(c0.rect(), (UiRect{0, 0, 70, 20}));
    EXPECT_EQ(c1.rect(), (UiRect{74, 0, 80, 20}));
    EXPECT_EQ(c2.rect(), (UiRect{0, 23, 70, 30}));
    EXPECT_EQ(c3.rect(), (UiRect{74, 23, 80, 30}));

    grid.set_h_align(Align::Fill);
    // One expanding child makes its whole column expand: c1 widens too, to 800 - 70 - 4 = 726,
    // though it was never set to expand.
    c3.set_expand_h(true);
    frame();
    EXPECT_EQ(c0.rect().w, 70);
    EXPECT_EQ(c1.rect().w, 800 - 74);
}

TEST_F(LayoutTest, FlowWrapsAtItsWidthAndItsColumnMakesRoomForTheLines) {
    Column& col = root->content().add<Column>(10.0f);
    col.set_align(Align::Begin, Align::Begin);
    col.set_min_size({350, 0});
    // The flow's height depends on the width it is given. Seven items in 350 make lines of 3, 3
    // and 1, so 3 * 20 + 2 * 4 = 68, and the column's gap puts the next child at 78. In 500 four
    // fit (430; a fifth would need 540), so two lines take 44 and the next child sits at 54.
    Flow& flow = col.add<Flow>(10.0f, 4.0f);
    Control* items[7];
    for (Control*& item : items) item = &sized(flow, 100, 20);
    Control& below = sized(col, 10, 10);
    frame();
    // Three fit in 350 (100 + 10 + 100 + 10 + 100); the fourth starts a line.
    EXPECT_EQ(items[2]->rect().x, 220);
    EXPECT_EQ(items[3]->rect(), (UiRect{0, 24, 100, 20}));
    EXPECT_EQ(items[6]->rect().y, 48);
    EXPECT_EQ(flow.rect().h, 68);
    EXPECT_EQ(below.rect().y, 78);

    // Wider: two lines, and the column follows.
    col.set_min_size({500, 0});
    frame();
    EXPECT_EQ(items[4]->rect().y, 24);
    EXPECT_EQ(below.rect().y, 54);
}

TEST_F(LayoutTest, CentreMarginBoxAndPanelPlaceTheirChild) {
    Centre& centre = root->content().add<Centre>();
    Control& middle = sized(centre, 100, 40);
    frame();
    EXPECT_EQ(middle.rect(), (UiRect{350, 280, 100, 40}));

    root->content().clear_children();
    MarginBox& box = root->content().add<MarginBox>(Insets{10, 20, 30, 40});
    Control& inner = box.add<Control>();
    frame();
    EXPECT_EQ(inner.rect(), (UiRect{10, 20, 760, 540}));
    EXPECT_EQ(box.minimum_size(), glm::vec2(40, 60));

    root->content().clear_children();
    Panel& card = root->content().add<Panel>();
    card.set_align(Align::Begin, Align::Begin);
    Control& held = sized(card, 100, 50);
    frame();
    // Read from the theme instead of written as numbers, so the expectation follows a restyled
    // panel.
    const Insets m = root->theme().box("", "Panel", "panel")->content_margin;
    EXPECT_EQ(held.rect(), (UiRect{m.left, m.top, 100, 50}));
    EXPECT_EQ(card.rect().size(), glm::vec2(100, 50) + m.size());
}

// Width and height are compared separately: content of 30 by 20 against an asked 10 by 50 gives 30
// by 50. No frame() runs here, so minimum_size() must take in a new child or a new asked size
// without a layout pass in between.
TEST_F(LayoutTest, MinimumSizeIsTheLargerOfContentAndAsked) {
    Column& col = root->content().add<Column>();
    sized(col, 30, 20);
    EXPECT_EQ(col.minimum_size(), glm::vec2(30, 20));
    col.set_min_size({10, 50});
    EXPECT_EQ(col.minimum_size(), glm::vec2(30, 50));
    sized(col, 60, 5);
    EXPECT_EQ(col.minimum_size(), glm::vec2(60, 50));
}

TEST_F(LayoutTest, LabelNeedsItsTextAndAWrappingOneItsLines) {
    Column& col = root->content().add<Column>();
    col.set_align(Align::Begin, Align::Begin);
    col.set_min_size({140, 0});
    Label& plain = col.add<Label>("Brumo schläft");
    Label& wrap = col.add<Label>("Im Tierheim warten Katzen auf ein Zuhause – oder du gestaltest deine eigene.");
    wrap.set_wrap(true);
    Control& below = sized(col, 10, 10);
    frame();
    // An unwrapped label is one line high, which makes it the measure for the wrapping one.
    const float line = plain.minimum_size().y;
    EXPECT_GT(plain.minimum_size().x, 40.0f);
    EXPECT_GT(line, 10.0f);
    EXPECT_EQ(plain.line_count(), 1);
    EXPECT_GE(wrap.line_count(), 4);
    EXPECT_NEAR(wrap.rect().h, line * static_cast<float>(wrap.line_count()), 1.0f);
    EXPECT_EQ(below.rect().y, wrap.rect().bottom());

    // Wider, fewer lines, and what follows moves up.
    const float before = below.rect().y;
    col.set_min_size({400, 0});
    frame();
    EXPECT_LT(wrap.line_count(), 4);
    EXPECT_LT(below.rect().y, before);
}

TEST_F(LayoutTest, LabelWithEllipsisIsCutToItsWidth) {
    Label& label = root->content().add<Label>("Ein sehr langer Name, der nicht in die Zeile passt");
    label.set_ellipsis(true);
    label.set_align(Align::Begin, Align::Begin);
    label.set_min_size({120, 0});
    frame();
    // With an ellipsis the label no longer insists on the width of its text; if it did, this
    // minimum would exceed 120 and nothing would be cut.
    EXPECT_EQ(label.minimum_size().x, 120);
    const std::string& shown = label.shown_text();
    EXPECT_LT(shown.size(), label.text().size());
    // The ellipsis takes three bytes in UTF-8, hence the last three bytes of the string.
    EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6");  // …
    label.set_min_size({2000, 0});
    frame();
    EXPECT_EQ(label.shown_text(), label.text());
}

TEST_F(LayoutTest, WrappedLabelWithMaxLinesEndsInAnEllipsis) {
    Label& label = root->content().add<Label>("eins zwei drei vier fünf sechs sieben acht neun zehn elf zwölf");
    label.set_wrap(true);
    label.set_ellipsis(true);
    label.set_max_lines(2);
    label.set_align(Align::Begin, Align::Begin);
    label.set_min_size({110, 0});
    frame();
    EXPECT_EQ(label.line_count(), 2);
    EXPECT_NE(label.shown_text().find("\xE2\x80\xA6"), std::string::npos);
}

TEST_F(LayoutTest, IdleFramesNeitherLayOutNorPaint) {
    Column& col = root->content().add<Column>(4.0f);
    Label& label = col.add<Label>("Satt");
    col.add<Panel>().add<Label>("Wasser");
    frame();
    // Fetched before the counts are read, so any painting this call sets off is already in them.
    const DrawList& list = root->draw_list();
    const std::uint64_t layouts = root->layout_count();
    const std::uint64_t paints = root->paint_count();
    const std::uint64_t version = list.version();
    for (int i = 0; i < 5; ++i) {
        frame();
        root->draw_list();
    }
    EXPECT_EQ(root->layout_count(), layouts);
    EXPECT_EQ(root->paint_count(), paints);
    EXPECT_EQ(list.version(), version);

    // The same text again changes nothing; an opacity only repaints; new words lay out.
    label.set_text("Satt");
    frame();
    root->draw_list();
    EXPECT_EQ(root->paint_count(), paints);
    label.set_opacity(0.5f);
    frame();
    root->draw_list();
    EXPECT_EQ(root->layout_count(), layouts);
    EXPECT_EQ(root->paint_count(), paints + 1);
    label.set_text("Hungrig");
    frame();
    root->draw_list();
    // Still measured against the first count, since neither the repeated text nor the opacity
    // added a layout.
    EXPECT_EQ(root->layout_count(), layouts + 1);
}

TEST_F(LayoutTest, FreePositionedChildSitsAtItsOffsetAtItsMinimumSize) {
    Panel& card = root->content().add<Panel>();
    card.set_align(Align::Begin, Align::Begin);
    card.set_margin({20, 30, 0, 0});
    Row& row = card.add<Row>();
    sized(row, 40, 40);
    Control& badge = sized(root->content(), 16, 16);
    // The badge is the content's child, beside the card and not in it. If it counted, it would ask
    // for 100 + 16 by 50 + 16.
    badge.set_position({100, 50});
    frame();
    EXPECT_EQ(badge.rect(), (UiRect{100, 50, 16, 16}));
    // It takes no room: the stack's minimum is the card's.
    EXPECT_EQ(root->content().minimum_size(), card.outer_minimum());
}

TEST(UiScale, FitsTheDesktopLayoutOrAFingertip) {
    struct Case {
        glm::vec2 pixels;
        bool mobile;
        float want;
    };
    // The desktop values follow the smaller of width / 1280 and height / 720: 3440x1440 gives 2.69
    // and 2, so 2. 1000x700 gives 0.78 and wants 0.75, which 640x360 also gets although its ratio
    // is 0.5. The mobile ones follow the shorter side over 480, whichever way the screen is
    // turned: 1080 / 480 = 2.25, while 800x400 would give 0.83 and is held at 1. A zero width
    // falls back to 1.
    const Case cases[] = {
        {{1280, 720}, false, 1.0f},   {{1920, 1080}, false, 1.5f}, {{2560, 1440}, false, 2.0f},
        {{1920, 1200}, false, 1.5f},  {{3440, 1440}, false, 2.0f}, {{1000, 700}, false, 0.75f},
        {{640, 360}, false, 0.75f},   {{2340, 1080}, true, 2.25f}, {{1080, 2340}, true, 2.25f},
        {{1280, 720}, true, 1.5f},    {{800, 400}, true, 1.0f},    {{0, 720}, false, 1.0f},
        {{1e9f, 1e9f}, true, UI_SCALE_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(suggested_ui_scale(c.pixels, c.mobile), c.want) << c.pixels.x << "x" << c.pixels.y << " " << c.mobile;
    }
}

TEST_F(LayoutTest, TextIsLaidOutAtTheScaledSizeAndMeasuresTheSameInLogicalPixels) {
    Label& label = root->content().add<Label>("Brumo schläft gerade");
    label.set_position({0, 0});
    frame();
    const glm::vec2 at_one = label.minimum_size();
    // Copied out as a number, because the draw list is asked for again after the scale changes.
    // The label is the only control, so the first command is its text.
    const float line_at_one = root->draw_list().commands().front().text->metrics.line_height;
    root->set_scale(2.25f);
    frame();
    const glm::vec2 at_more = label.minimum_size();
    // minimum_size() stays in logical pixels while the line height of the drawn text is in real
    // ones, so the first must hardly move and the second must grow with the scale.
    EXPECT_NEAR(at_more.x, at_one.x, 0.06f * at_one.x);
    EXPECT_NEAR(at_more.y, at_one.y, 1.0f);
    // The glyphs are rasterised at the size they show, not enlarged from 18-pixel ones.
    const float line_at_more = root->draw_list().commands().front().text->metrics.line_height;
    EXPECT_NEAR(line_at_more / line_at_one, 2.25f, 0.1f);
}

}  // namespace
}  // namespace fellnest
