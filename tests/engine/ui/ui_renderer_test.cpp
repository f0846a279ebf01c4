// The interface drawn on a real offscreen context (Mesa's software renderer) and read back:
// where boxes, borders, corners, shadows, pictures and text land and in what colour, what stays
// untouched, clipping, encodings, batching, and an off-screen screen driven by injected events.
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/gl/gl_framebuffer.h"
#include "engine/render/image.h"
#include "engine/ui/button.h"
#include "engine/ui/containers.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_root.h"
#include "tests/engine/render/gl/gl_fixture.h"
#include "tests/engine/ui/ui_draw_fixture.h"

namespace fellnest::test {
namespace {

// Pixels are packed with red in the top byte and alpha in the lowest: 0xFF0000FF is opaque red,
// 0x0000FFFF opaque blue.
int red(std::uint32_t p) { return static_cast<int>(p >> 24); }
int blue(std::uint32_t p) { return static_cast<int>((p >> 8) & 255u); }
int alpha(std::uint32_t p) { return static_cast<int>(p & 255u); }

// Tests make a target with canvas(), draw a list into it through `ui` and compare single pixels of
// the copy that pixels() reads back. Coordinates count from the top left, and a pixel of 0 means
// that nothing was drawn there on a clear canvas.
class UiRendererTest : public testing::UiDrawTest {
protected:
    // A colour target without depth, cleared to `clear`.
    GlFramebuffer canvas(int w, int h, glm::vec4 clear = glm::vec4(0.0f), TextureFormat format = TextureFormat::Rgba8) {
        FramebufferDesc desc;
        desc.width = w;
        desc.height = h;
        desc.color = {format};
        desc.depth = DepthAttachment::None;
        std::string error;
        GlFramebuffer fb = GlFramebuffer::create(*device, desc, error);
        // An EXPECT, since the fatal assertions of GoogleTest return without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(fb.valid()) << error;
        // The clear acts on the bound framebuffer, so the new one has to be bound first.
        device->bind_framebuffer(fb);
        device->clear(clear);
        return fb;
    }
    std::vector<std::uint8_t> pixels(const GlFramebuffer& fb) {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(fb.read_pixels(rgba));
        return rgba;
    }
    // The default clip is larger than any target in these tests, so a box is cut only where a test
    // passes its own clip.
    static DrawCmd box(UiRect rect, const BoxStyle& style, UiRect clip = {0, 0, 4096, 4096}) {
        DrawCmd c;
        c.kind = DrawKind::Box;
        c.rect = rect;
        c.style = style;
        c.clip = clip;
        return c;
    }
};

TEST_F(UiRendererTest, BoxFillBorderAndRoundedCornersLandWhereTheStyleSays) {
    const int w = 200, h = 120;
    GlFramebuffer fb = canvas(w, h);
    BoxStyle s;
    s.fill = {0.9f, 0.6f, 0.2f, 1.0f};
    s.border_width = 4.0f;
    s.border_color = {0.1f, 0.3f, 0.8f, 1.0f};
    s.corner_radius = 20.0f;
    DrawList list;
    // The box covers x 40 to 140 and y 30 to 90, so its border takes columns 40 to 43 on the left
    // and rows 86 to 89 at the bottom.
    list.add(box({40, 30, 100, 60}, s));
    ui->draw_into(fb, list);
    const auto rgba = pixels(fb);
    EXPECT_TRUE(near_color(pixel(rgba, w, 90, 60), rgba8(s.fill))) << "the middle is filled";
    EXPECT_TRUE(near_color(pixel(rgba, w, 41, 60), rgba8(s.border_color))) << "the left edge is border";
    EXPECT_TRUE(near_color(pixel(rgba, w, 90, 88), rgba8(s.border_color))) << "the bottom edge is border";
    EXPECT_TRUE(near_color(pixel(rgba, w, 46, 60), rgba8(s.fill))) << "inside the border is fill again";
    // The corner's arc is centred on (60, 50). The middle of this pixel, (41.5, 31.5), is about 26
    // away from it, beyond the radius of 20.
    EXPECT_EQ(pixel(rgba, w, 41, 31), 0u) << "the corner is cut round";
    EXPECT_EQ(pixel(rgba, w, 39, 60), 0u) << "nothing outside the box";
    // 40 + 100 = 140 is the first column outside; the last one covered is 139.
    EXPECT_EQ(pixel(rgba, w, 140, 60), 0u) << "the right edge ends on its pixel";
    EXPECT_EQ(pixel(rgba, w, 5, 5), 0u) << "a transparent target stays transparent";
}

TEST_F(UiRendererTest, TranslucentFillBlendsOverWhatIsThere) {
    const int w = 64, h = 64;
    GlFramebuffer fb = canvas(w, h, {0.0f, 0.0f, 1.0f, 1.0f});
    BoxStyle s;
    s.fill = {1.0f, 0.0f, 0.0f, 0.5f};
    DrawList list;
    list.add(box({0, 0, 64, 64}, s));
    ui->draw_into(fb, list);
    // Half red over opaque blue: red 1 * 0.5 = 0.5, blue 1 * (1 - 0.5) = 0.5, alpha 0.5 + 0.5 = 1.
    EXPECT_TRUE(near_color(pixel(pixels(fb), w, 32, 32), rgba8({0.5f, 0.0f, 0.5f, 1.0f})));
}

TEST_F(UiRendererTest, SoftShadowFallsByItsOffsetAndFadesOverItsSize) {
    const int w = 200, h = 160;
    GlFramebuffer fb = canvas(w, h, {1.0f, 1.0f, 1.0f, 1.0f});
    BoxStyle s;
    s.fill = {1.0f, 1.0f, 1.0f, 1.0f};
    s.shadow_color = {0.0f, 0.0f, 0.0f, 0.6f};
    s.shadow_size = 8.0f;
    s.shadow_offset = {0.0f, 6.0f};
    DrawList list;
    // The box spans y 40 to 100; the offset of 6 puts its shadow's shape at 46 to 106, before the
    // soft edge is added.
    list.add(box({50, 40, 100, 60}, s));
    ui->draw_into(fb, list);
    const auto rgba = pixels(fb);
    const int below = red(pixel(rgba, w, 100, 102));
    // Rows 102 and 38 are both about two pixels outside the box, so without the offset they would
    // be about equally dark. With it, 102 lies within the shifted shape and 38 lies 8 above it.
    const int above = red(pixel(rgba, w, 100, 38));
    EXPECT_LT(below, 200) << "dark just below the box";
    EXPECT_GT(above, below + 40) << "the offset moves it down";
    EXPECT_LT(red(pixel(rgba, w, 100, 104)), red(pixel(rgba, w, 100, 110))) << "it fades with distance";
    // Row 125 is 19 below the shifted edge at 106, well past the shadow size of 8.
    EXPECT_EQ(red(pixel(rgba, w, 100, 125)), 255) << "and is gone past its size";
    EXPECT_EQ(pixel(rgba, w, 100, 70), 0xFFFFFFFFu) << "the box covers its own shadow";
}

TEST_F(UiRendererTest, ClippingCutsTheBoxStraightAtTheClip) {
    const int w = 100, h = 100;
    GlFramebuffer fb = canvas(w, h);
    BoxStyle s;
    s.fill = {0.2f, 0.7f, 0.3f, 1.0f};
    s.corner_radius = 12.0f;
    DrawList list;
    // The clip ends at y 50, halfway down a box that reaches from 10 to 90, so row 49 is the last
    // one drawn.
    list.add(box({10, 10, 80, 80}, s, {0, 0, 100, 50}));
    ui->draw_into(fb, list);
    const auto rgba = pixels(fb);
    // This is the leftmost column in the last visible row. Had the box been shrunk to the clip
    // before rounding, a corner of radius 12 would have left this pixel empty.
    EXPECT_TRUE(near_color(pixel(rgba, w, 10, 49), rgba8(s.fill))) << "no round corner at the clip";
    EXPECT_EQ(pixel(rgba, w, 50, 50), 0u) << "nothing beyond it";
    // The middle of the pixel is about 16 from the arc's centre at (22, 22), outside the radius of
    // 12.
    EXPECT_EQ(pixel(rgba, w, 10, 10), 0u) << "the box's own corner is still round";
}

TEST_F(UiRendererTest, PicturesAreTintedStretchedAndRounded) {
    Image image;
    image.width = 2;
    image.height = 1;
    image.rgba = {255, 255, 255, 255, 0, 0, 0, 0};  // white, then clear
    auto picture = UiImage::from_image(std::move(image));
    const int w = 80, h = 40;
    GlFramebuffer fb = canvas(w, h);
    DrawList list;
    DrawCmd c;
    c.kind = DrawKind::Image;
    c.rect = {0, 0, 80, 40};
    c.clip = {0, 0, 80, 40};
    // The command holds a plain pointer, so `picture` has to outlive each draw of this list.
    c.image = picture.get();
    c.tint = {0.2f, 0.6f, 1.0f, 1.0f};
    c.style.corner_radius = 10.0f;
    list.add(c);
    ui->draw_into(fb, list);
    const auto rgba = pixels(fb);
    // Stretched from 2 to 80 pixels, the texels have their centres at x 20 and 60. Columns 12 and
    // 75 lie outside that span and show one texel each, unmixed.
    EXPECT_TRUE(near_color(pixel(rgba, w, 12, 20), rgba8(c.tint))) << "the white half, tinted";
    EXPECT_EQ(alpha(pixel(rgba, w, 75, 20)), 0) << "the clear half, with no dark fringe";
    EXPECT_EQ(pixel(rgba, w, 0, 0), 0u) << "a rounded corner";
    // The middle of column 40 is about halfway between the texel centres, so alpha should be near
    // 0.49 * 255, or 124. The wide bounds rule out unfiltered sampling, which would give 255 or 0.
    const int mid = alpha(pixel(rgba, w, 40, 20));
    EXPECT_GT(mid, 60);
    EXPECT_LT(mid, 200) << "filtered between the two texels";
    // Premultiplied on upload: where alpha fades, the colour fades with it, never darker.
    const std::uint32_t edge = pixel(rgba, w, 40, 20);
    // The tint's blue is 1, so premultiplied blue equals alpha whatever the coverage; the 2 allows
    // for rounding.
    EXPECT_LE(std::abs(blue(edge) - alpha(edge)), 2);
    EXPECT_EQ(ui->picture_count(), 1u);
}

TEST_F(UiRendererTest, PictureNobodyHoldsIsFreedAndANewVersionUploaded) {
    Image image;
    image.width = 1;
    image.height = 1;
    image.rgba = {255, 0, 0, 255};
    auto picture = UiImage::from_image(image);
    GlFramebuffer fb = canvas(8, 8);
    DrawList list;
    DrawCmd c;
    c.kind = DrawKind::Image;
    c.rect = {0, 0, 8, 8};
    c.clip = {0, 0, 8, 8};
    c.image = picture.get();
    list.add(c);
    ui->draw_into(fb, list);
    EXPECT_TRUE(near_color(pixel(pixels(fb), 8, 4, 4), 0xFF0000FFu));
    image.rgba = {0, 0, 255, 255};
    // The list stays as it was, with the same pointer in it. The renderer has to notice the new
    // content behind the pointer by itself.
    picture->replace(image);
    ui->draw_into(fb, list);
    // The counters cover the latest draw alone, which is why the next draw can expect 0.
    EXPECT_EQ(ui->stats().texture_uploads, 1);
    EXPECT_TRUE(near_color(pixel(pixels(fb), 8, 4, 4), 0x0000FFFFu));
    ui->draw_into(fb, list);
    EXPECT_EQ(ui->stats().texture_uploads, 0) << "unchanged: nothing sent";

    picture.reset();
    // `list` still points at the picture that was just released, so from here on an empty list is
    // drawn in its place.
    const DrawList empty;
    // Freeing may lag behind the release; the test asks that the picture be gone after 200 draws,
    // not at which one.
    for (int i = 0; i < 200; ++i) ui->draw_into(fb, empty);
    EXPECT_EQ(ui->picture_count(), 0u);
}

TEST_F(UiRendererTest, LabelInksItsRectangleInItsColourAndItsOutlineAroundIt) {
    UiRoot root(fonts->fonts());
    root.set_viewport({320, 80});
    // The umlauts reach above the small letters and the opening quotes sit low on the line, so ink
    // cut off or placed outside the rectangle would show at both ends.
    Label& label = root.content().add<Label>("Größe „Füße“");
    label.set_position({20, 10});
    label.set_font_size(28);
    label.set_color({0.8f, 0.1f, 0.1f, 1.0f});
    Label& outlined = root.content().add<Label>("Nacht");
    outlined.set_position({205, 10});
    outlined.set_outline(6.0f, {0.0f, 0.0f, 1.0f, 1.0f});
    outlined.set_font_size(32);
    outlined.set_bold(true);
    outlined.set_color({1.0f, 1.0f, 1.0f, 1.0f});
    // Texts, sizes and positions are set before this update, and the draw list and rectangles are
    // read after it. A step of 0 lets no time pass.
    root.update(0.0f);
    GlFramebuffer fb = canvas(320, 80);
    ui->draw_into(fb, root.draw_list());
    const auto rgba = pixels(fb);
    const UiRect r = label.rect();
    int ink = 0, stray = 0, strongest = 0;
    std::uint32_t darkest = 0;
    for (int y = 0; y < 80; ++y) {
        // Columns below 200 belong to the first label and the rest to the outlined one, placed at
        // 205, so neither label's ink is counted for the other.
        for (int x = 0; x < 200; ++x) {
            const std::uint32_t p = pixel(rgba, 320, x, y);
            if (alpha(p) == 0) continue;
            // The pixel of slack takes in edge pixels that a rectangle with fractional sides
            // covers in part.
            const bool inside = x >= r.x - 1 && x <= r.right() && y >= r.y - 1 && y <= r.bottom();
            (inside ? ink : stray) += 1;
            // Despite its name, `darkest` keeps the first pixel with the highest alpha. At partly
            // covered edges the colour is scaled down with alpha, so only full coverage can be
            // compared with the label's own colour.
            if (alpha(p) > strongest) {
                strongest = alpha(p);
                darkest = p;
            }
        }
    }
    EXPECT_GT(ink, 200);
    EXPECT_EQ(stray, 0) << "ink only inside the label";
    EXPECT_EQ(strongest, 255);
    EXPECT_TRUE(near_color(darkest, rgba8({0.8f, 0.1f, 0.1f, 1.0f}))) << "full coverage is the label's colour";

    // The outline: blue around the white letters, within the label's padded rectangle.
    int outline = 0, fill = 0;
    const UiRect o = outlined.rect();
    for (int y = 0; y < 80; ++y) {
        for (int x = 200; x < 320; ++x) {
            const std::uint32_t p = pixel(rgba, 320, x, y);
            // Thin edge pixels carry faded colour and would fit neither count below, so only
            // nearly opaque ones are looked at.
            if (alpha(p) < 250) continue;
            EXPECT_TRUE(x >= o.x - 1 && x <= o.right() && y >= o.y - 1 && y <= o.bottom()) << x << "," << y;
            // White letters are high in blue as well, so red is what tells outline from fill.
            if (blue(p) > 250 && red(p) < 5) ++outline;
            if (red(p) > 250 && blue(p) > 250) ++fill;
        }
    }
    EXPECT_GT(outline, 100);
    EXPECT_GT(fill, 50);
}

TEST_F(UiRendererTest, LinearTargetsGetLinearLight) {
    // GL encodes on writing to an sRGB target, so a linear value written there reads back as
    // the sRGB colour asked for; written without decoding it would read back far too bright.
    const int w = 16, h = 16;
    BoxStyle s;
    s.fill = {0.5f, 0.5f, 0.5f, 1.0f};
    DrawList list;
    list.add(box({0, 0, 16, 16}, s));
    GlFramebuffer fb = canvas(w, h, glm::vec4(0.0f), TextureFormat::Srgb8Alpha8);
    ui->draw_into(fb, list, true);
    // Grey 0.5 decodes to about 0.21 in linear light, and GL encodes that back to 0.5, or 128.
    // Written undecoded, 0.5 would come back as about 0.74, or 188.
    EXPECT_TRUE(near_color(pixel(pixels(fb), w, 8, 8), rgba8(s.fill)));
}

TEST_F(UiRendererTest, AScreenOfBoxesAndTextTakesOneDrawAndEachPictureChangeOneMore) {
    UiRoot root(fonts->fonts());
    root.set_viewport({400, 700});
    Column& col = root.content().add<Column>(4.0f);
    for (int i = 0; i < 6; ++i) {
        Panel& card = col.add<Panel>();
        // Cards 0, 2 and 4 are bold and the others regular, so the single draw call has to take
        // glyphs of both fonts.
        card.add<Label>("Karte").set_bold(i % 2 == 0);
    }
    root.update(0.0f);
    GlFramebuffer fb = canvas(400, 700);
    ui->draw_into(fb, root.draw_list());
    EXPECT_EQ(ui->stats().draw_calls, 1);
    // Six times the five letters of "Karte" are 30 quads; anything above that comes from the
    // panels, which shows that boxes and text share the one draw.
    EXPECT_GT(ui->stats().quads, 6 * 5);

    Image image;
    image.width = image.height = 2;
    image.rgba.assign(16, 200);
    auto a = UiImage::from_image(image);
    auto b = UiImage::from_image(image);
    // The order a, b, a matters: with a, a, b the two uses of one picture could share a batch, and
    // the test would not show that returning to a costs a draw.
    for (auto* picture : {&a, &b, &a}) {
        Panel& card = col.add<Panel>();
        Row& row = card.add<Row>();
        Button& button = row.add<Button>("Knopf", *picture);
        button.set_icon_size({16, 16});
    }
    root.update(0.0f);
    ui->draw_into(fb, root.draw_list());
    // The first picture joins the batch; b breaks it, and a again.
    EXPECT_EQ(ui->stats().draw_calls, 3);
}

TEST_F(UiRendererTest, AnOffScreenScreenTakesInjectedPointerEvents) {
    // A screen inside the scene: the interface of a render target, its events forwarded in the
    // target's pixels.
    const int w = 256, h = 160;
    UiRoot screen(fonts->fonts());
    // The viewport has the size of the target, so event positions and target pixels are the same
    // numbers.
    screen.set_viewport({w, h});
    Centre& centre = screen.content().add<Centre>();
    Button& buy = centre.add<Button>("Kaufen");
    buy.set_min_size({120, 48});
    int bought = 0;
    buy.pressed.connect([&] { ++bought; });
    screen.update(0.0f);
    GlFramebuffer fb = canvas(w, h);
    ui->draw_into(fb, screen.draw_list());
    // The button is centred on (128, 80) and at least 48 tall, so it starts at y 56 or higher. Row
    // 60 is on its face, 20 pixels above the centre line.
    const std::uint32_t normal = pixel(pixels(fb), w, 128, 60);

    MouseButtonEvent down;
    down.button = 1;
    down.pressed = true;
    down.x = 128;
    down.y = 80;
    EXPECT_TRUE(screen.handle(down));
    device->bind_framebuffer(fb);
    // Drawing blends over what is there, so the first picture is wiped before the second is
    // compared with it.
    device->clear(glm::vec4(0.0f));
    // No update() runs between the press and this draw: the list has to show the held look
    // straight away.
    ui->draw_into(fb, screen.draw_list());
    const std::uint32_t held = pixel(pixels(fb), w, 128, 60);
    EXPECT_FALSE(near_color(held, normal)) << "the held button looks pressed";
    // Copied from the press, the release lands on the same spot, over the button, and so completes
    // the click.
    MouseButtonEvent up = down;
    up.pressed = false;
    EXPECT_TRUE(screen.handle(up));
    EXPECT_EQ(bought, 1);
    // `down` still says pressed, since only its copy was changed. At x 10 it lies far to the left
    // of the button, and an unused event is reported as false.
    down.x = 10;
    EXPECT_FALSE(screen.handle(down)) << "beside the button: the screen's own mesh decides";
}

TEST_F(UiRendererTest, AnUnchangedListIsDrawnFromWhatIsOnTheCard) {
    const int w = 16, h = 16;
    GlFramebuffer fb = canvas(w, h);
    // Each box is opaque and fills the whole target, so a draw hides the previous one and no clear
    // is needed in between.
    const auto filled = [](glm::vec4 color) {
        BoxStyle s;
        s.fill = color;
        return box({0, 0, 16, 16}, s);
    };
    const glm::vec4 red_fill{1, 0, 0, 1}, green_fill{0, 1, 0, 1}, blue_fill{0, 0, 1, 1};
    DrawList a, b;
    a.add(filled(red_fill));
    // Both lists hold one box of the same size and differ only in colour, so a mix-up between them
    // shows in the pixel read back.
    b.add(filled(green_fill));
    ui->draw_into(fb, a);
    EXPECT_TRUE(ui->stats().rebuilt);
    ui->draw_into(fb, a);
    EXPECT_FALSE(ui->stats().rebuilt);
    EXPECT_TRUE(near_color(pixel(pixels(fb), w, 8, 8), rgba8(red_fill)));
    ui->draw_into(fb, b);
    EXPECT_TRUE(ui->stats().rebuilt);
    ui->draw_into(fb, a);
    EXPECT_FALSE(ui->stats().rebuilt) << "two lists drawn in turn both stay on the card";
    EXPECT_TRUE(near_color(pixel(pixels(fb), w, 8, 8), rgba8(red_fill)));
    // The list now holds red and then blue. The later command lies on top, so blue proves that the
    // added box was sent too.
    a.add(filled(blue_fill));
    ui->draw_into(fb, a);
    EXPECT_TRUE(ui->stats().rebuilt);
    EXPECT_TRUE(near_color(pixel(pixels(fb), w, 8, 8), rgba8(blue_fill)));

    // A new list where an old one lived is a new picture, whatever its version.
    std::optional<DrawList> place;
    place.emplace().add(filled(red_fill));
    ui->draw_into(fb, *place);
    place.reset();
    // The optional reuses its storage, so this list has the address of the first and has also had
    // one add(). A cache that knew lists by address and number of changes would take it for the
    // old one and show red.
    place.emplace().add(filled(green_fill));
    ui->draw_into(fb, *place);
    EXPECT_TRUE(ui->stats().rebuilt);
    EXPECT_TRUE(near_color(pixel(pixels(fb), w, 8, 8), rgba8(green_fill)));
}

TEST_F(UiRendererTest, GlyphsReachTheCardOnceAndOnlyWhatIsNew) {
    UiRoot root(fonts->fonts());
    root.set_viewport({300, 100});
    Label& label = root.content().add<Label>("Satt");
    root.update(0.0f);
    GlFramebuffer fb = canvas(300, 100);
    ui->draw_into(fb, root.draw_list());
    // The first draw has to send the glyphs of "Satt"; the exact number of uploads is left open.
    EXPECT_GE(ui->stats().texture_uploads, 1);
    ui->draw_into(fb, root.draw_list());
    // The same list again needs no new glyphs, so nothing may be sent.
    EXPECT_EQ(ui->stats().texture_uploads, 0);
    label.set_text("Sattheit");  // new letters: only the dirty rectangle goes
    // The new text reaches the draw list through this update. It shares "Satt" with the old one
    // and adds h, e and i, which have to arrive together in a single upload.
    root.update(0.0f);
    ui->draw_into(fb, root.draw_list());
    EXPECT_EQ(ui->stats().texture_uploads, 1);
}

}  // namespace
}  // namespace fellnest::test
