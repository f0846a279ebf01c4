// Labels, sprites and screen text drawn on a real offscreen context and read back: where the ink
// lands, what colour it has, what stays untouched, and what reaches the card for the atlas.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/gl_texture.h"
#include "engine/render/gl/shader_source.h"
#include "engine/render/image.h"
#include "engine/render/label_3d.h"
#include "engine/render/scene_frame.h"
#include "engine/render/sprite_3d.h"
#include "engine/render/text_draw.h"
#include "engine/text/font_files.h"
#include "gl/gl_fixture.h"

namespace fellnest::test {
namespace {

const std::string GERMAN = "Größe: „Füße“ – Käse, Öl, Übermaß…";

std::uint8_t channel(std::uint32_t rgba, int index) { return static_cast<std::uint8_t>(rgba >> (24 - 8 * index)); }

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive
    int count = 0;

    void add(int x, int y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        ++count;
    }
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

template <class Pred>
Box box_where(const std::vector<std::uint8_t>& rgba, int w, int h, Pred pred) {
    Box b;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (pred(pixel(rgba, w, x, y))) b.add(x, y);
        }
    }
    return b;
}

bool is_ink(std::uint32_t p) { return channel(p, 3) > 0; }

class TextDrawTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!std::filesystem::exists(std::filesystem::path(FELLNEST_TEST_RES_DIR) / FONT_REGULAR)) {
            GTEST_SKIP() << "fonts missing in " << FELLNEST_TEST_RES_DIR;
        }
        std::string error;
        text = TextRenderer::create(*device, FELLNEST_TEST_RES_DIR, error);
        ASSERT_TRUE(text) << error;
    }
    void TearDown() override {
        text.reset();
        GlTest::TearDown();
    }

    GlFramebuffer color_target(int w, int h, TextureFormat format, glm::vec4 clear) {
        FramebufferDesc desc;
        desc.width = w;
        desc.height = h;
        desc.color = {format};
        std::string error;
        GlFramebuffer fb = GlFramebuffer::create(*device, desc, error);
        EXPECT_TRUE(fb.valid()) << error;
        device->bind_framebuffer(fb);
        device->clear(clear);
        return fb;
    }

    // Looking down -z from z = 5 at the origin, `pixels_per_metre` across a w x h target.
    static FrameView ortho_view(int w, int h, float pixels_per_metre, ColorEncoding encoding) {
        FrameView v;
        v.camera_position = {0.0f, 0.0f, 5.0f};
        v.view = glm::lookAt(v.camera_position, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        const float hw = 0.5f * static_cast<float>(w) / pixels_per_metre;
        const float hh = 0.5f * static_cast<float>(h) / pixels_per_metre;
        v.projection = glm::ortho(-hw, hw, -hh, hh, 0.1f, 20.0f);
        v.viewport = {w, h};
        v.encoding = encoding;
        return v;
    }

    void draw_label(const FrameView& view, const Label3D& label, const glm::mat4& world = glm::mat4(1.0f)) {
        const Label3D* labels[] = {&label};
        text->draw_labels(view, labels, {&world, 1});
    }

    std::unique_ptr<TextRenderer> text;
};

TEST_F(TextDrawTest, GermanCharactersAllHaveGlyphs) {
    ShapedText shaped;
    text->typesetter().font().shape(GERMAN, 24, shaped);
    ASSERT_FALSE(shaped.glyphs.empty());
    for (const ShapedGlyph& g : shaped.glyphs) EXPECT_NE(g.glyph, 0u) << "at byte " << g.cluster;
}

// Ink inside the box the layout measured, the rest of a transparent target exactly as it was:
// straight-alpha blending would darken or tint it, a wrong projection would move the text.
TEST_F(TextDrawTest, ScreenTextInksOnlyItsMeasuredBox) {
    const int w = 480, h = 64;
    GlFramebuffer fb = color_target(w, h, TextureFormat::Rgba8, {0, 0, 0, 0});
    TextStyle style;
    style.size = 24;
    TextBlock block;
    text->typesetter().layout(GERMAN, style, block);
    const TextPaint paint{{0.9f, 0.6f, 0.2f, 1.0f}, {0, 0, 0, 1}, 1.0f};
    text->draw_text_2d(block, FontWeight::Regular, {12.4f, 9.6f}, paint, {{w, h}, ColorEncoding::Srgb});

    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(fb.read_pixels(rgba));
    // The corner rounds to (12, 10); the box is the advance width by the line height.
    const int bx0 = 12, by0 = 10;
    const int bx1 = bx0 + static_cast<int>(std::ceil(block.metrics.width));
    const int by1 = by0 + static_cast<int>(std::ceil(block.metrics.height));
    const Box ink = box_where(rgba, w, h, is_ink);
    ASSERT_GT(ink.count, 200);
    // Glyph edges may reach a pixel past the advances.
    EXPECT_GE(ink.x0, bx0 - 1);
    EXPECT_LE(ink.x1, bx1 + 1);
    EXPECT_GE(ink.y0, by0);
    EXPECT_LE(ink.y1, by1);
    EXPECT_GT(ink.width(), 0.95 * block.metrics.width);
    int solid = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = pixel(rgba, w, x, y);
            const int a = channel(p, 3);
            // Premultiplied: no channel above the coverage, and the paint's colour where solid.
            for (int c = 0; c < 3; ++c) ASSERT_LE(channel(p, c), a + 1) << x << "," << y;
            if (a == 255) {
                ++solid;
                EXPECT_TRUE(near_color(p, rgba8({0.9f, 0.6f, 0.2f, 1.0f}))) << x << "," << y;
            }
        }
    }
    EXPECT_GT(solid, 50);
    EXPECT_EQ(device->take_errors(), "");
}

// A colour picked in sRGB comes out as that sRGB colour on both kinds of target: decoded for a
// target GL encodes on write, kept for one that stores what it is given. A shaded label takes
// the light where it stands, in linear light; an unshaded one ignores it.
TEST_F(TextDrawTest, LabelColourIsTheSameOnLinearAndSrgbTargets) {
    struct Case {
        TextureFormat format;
        ColorEncoding encoding;
        glm::vec4 modulate;
        bool shaded;
        glm::vec4 want;
    };
    const glm::vec4 violet{0.5f, 0.25f, 0.75f, 1.0f};
    const glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
    const glm::vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};  // a fifth of white's light, in sRGB
    for (const Case c : {Case{TextureFormat::Srgb8Alpha8, ColorEncoding::Linear, violet, false, violet},
                         Case{TextureFormat::Rgba8, ColorEncoding::Srgb, violet, false, violet},
                         Case{TextureFormat::Rgba8, ColorEncoding::Srgb, white, false, white},
                         Case{TextureFormat::Rgba8, ColorEncoding::Srgb, white, true, grey},
                         Case{TextureFormat::Srgb8Alpha8, ColorEncoding::Linear, white, true, grey}}) {
        const int w = 160, h = 80;
        GlFramebuffer fb = color_target(w, h, c.format, {0, 0, 0, 0});
        Label3D label("Label", "MW");
        label.font_size = 64;
        label.pixel_size = 0.01f;
        label.outline_size = 0;
        label.modulate = c.modulate;
        label.shaded = c.shaded;
        const LabelDraw draw{&label, glm::mat4(1.0f)};
        const glm::vec3 light(0.2140411f);
        text->draw_labels(ortho_view(w, h, 100.0f, c.encoding), {&draw, 1}, {&light, 1});
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(fb.read_pixels(rgba));
        int solid = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = pixel(rgba, w, x, y);
                if (channel(p, 3) < 255) continue;
                ++solid;
                ASSERT_TRUE(near_color(p, rgba8(c.want))) << x << "," << y << " shaded " << c.shaded;
            }
        }
        EXPECT_GT(solid, 100) << static_cast<int>(c.format);
    }
}

// At one texel per pixel the ink covers the glyph cells the layout placed, scaled by
// pixel_size: the label is as many metres wide as its pixels times pixel_size, centred.
TEST_F(TextDrawTest, LabelIsPixelSizeMetresPerPixelAroundItsOrigin) {
    const int w = 320, h = 160;
    GlFramebuffer fb = color_target(w, h, TextureFormat::Rgba8, {0, 0, 0, 0});
    Label3D label("Label", "Käse");
    label.font_size = 40;
    label.outline_size = 0;
    label.pixel_size = 0.02f;  // two screen pixels per text pixel at 100 pixels per metre
    draw_label(ortho_view(w, h, 100.0f, ColorEncoding::Srgb), label);

    TextBlock block;
    TextStyle style;
    style.size = 40;
    style.align = TextAlign::Center;
    text->typesetter().layout(label.text, style, block);
    float qx0 = 1e9f, qy0 = 1e9f, qx1 = -1e9f, qy1 = -1e9f;
    for (const GlyphQuad& q : block.quads) {
        qx0 = std::min(qx0, q.x0), qy0 = std::min(qy0, q.y0), qx1 = std::max(qx1, q.x1), qy1 = std::max(qy1, q.y1);
    }
    // Text pixel (px, py) of the block lands at screen centre + 2 * (p - size / 2).
    const float cx = 0.5f * w - block.metrics.width, cy = 0.5f * h - block.metrics.height;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(fb.read_pixels(rgba));
    const Box ink = box_where(rgba, w, h, is_ink);
    ASSERT_GT(ink.count, 100);
    EXPECT_NEAR(ink.x0, cx + 2.0f * qx0, 2.0f);
    EXPECT_NEAR(ink.x1 + 1, cx + 2.0f * qx1, 2.0f);
    EXPECT_NEAR(ink.y0, cy + 2.0f * qy0, 2.0f);
    EXPECT_NEAR(ink.y1 + 1, cy + 2.0f * qy1, 2.0f);
}

// A label that is small on the screen is rasterised at about its screen size, not squeezed
// from its full font size; one that is large keeps the full size. Either way it is as wide as
// pixel_size * font_size says.
TEST_F(TextDrawTest, LabelIsRasterisedNoLargerThanItShows) {
    struct Case {
        float pixels_per_metre;
        bool full_size;
    };
    for (const Case c : {Case{100.0f, false}, Case{700.0f, true}}) {
        text->atlas().clear();  // each case from an empty atlas (and new page textures)
        const int w = 640, h = 160;
        GlFramebuffer fb = color_target(w, h, TextureFormat::Rgba8, {0, 0, 0, 0});
        Label3D label("Tag", "Minka");
        label.font_size = 72;
        label.pixel_size = 0.002f;  // an em of 0.144 m: 14 pixels at 100 per metre, 100 at 700
        label.outline_size = 0;
        draw_label(ortho_view(w, h, c.pixels_per_metre, ColorEncoding::Srgb), label);
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(fb.read_pixels(rgba));
        const Box ink = box_where(rgba, w, h, is_ink);

        const std::size_t cached = text->atlas().glyph_count();
        TextStyle style;
        style.size = 72;
        TextBlock block;
        text->typesetter().layout(label.text, style, block);
        EXPECT_EQ(text->atlas().glyph_count() == cached, c.full_size) << c.pixels_per_metre;
        const float expected = block.metrics.width * label.pixel_size * c.pixels_per_metre;
        EXPECT_NEAR(ink.width(), expected, 0.08f * expected) << c.pixels_per_metre;
    }
}

// The outline colour rings the fill: around every solid letter pixel sits outline, and the
// outlined ink reaches about the outline width past the letters on every side.
TEST_F(TextDrawTest, LabelOutlineRingsTheFill) {
    const int w = 256, h = 128;
    const glm::vec4 fill{1.0f, 1.0f, 1.0f, 1.0f};
    const glm::vec4 line{0.0f, 0.0f, 1.0f, 1.0f};
    const auto is_fill = [](std::uint32_t p) { return channel(p, 0) > 240 && channel(p, 3) == 255; };
    const auto is_line = [](std::uint32_t p) {
        return channel(p, 0) < 15 && channel(p, 2) > 240 && channel(p, 3) == 255;
    };
    for (int outline : {0, 4}) {
        GlFramebuffer fb = color_target(w, h, TextureFormat::Rgba8, {0, 0, 0, 0});
        Label3D label("Label", "Mia");
        label.font_size = 48;
        label.pixel_size = 0.01f;
        label.outline_size = outline;
        label.modulate = fill;
        label.outline_modulate = line;
        draw_label(ortho_view(w, h, 100.0f, ColorEncoding::Srgb), label);
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(fb.read_pixels(rgba));
        const Box letters = box_where(rgba, w, h, is_fill);
        const Box ring = box_where(rgba, w, h, is_line);
        const Box ink = box_where(rgba, w, h, is_ink);
        ASSERT_GT(letters.count, 100) << outline;
        if (outline == 0) {
            EXPECT_EQ(ring.count, 0);
            EXPECT_LE(letters.x0 - ink.x0, 1);
            continue;
        }
        ASSERT_GT(ring.count, 100);
        for (int side : {letters.x0 - ink.x0, ink.x1 - letters.x1, letters.y0 - ink.y0, ink.y1 - letters.y1}) {
            EXPECT_GE(side, outline - 1);
            EXPECT_LE(side, outline + 2);
        }
        // No solid letter pixel touches the transparent background: the outline is between.
        for (int y = 1; y < h - 1; ++y) {
            for (int x = 1; x < w - 1; ++x) {
                if (!is_fill(pixel(rgba, w, x, y))) continue;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    ASSERT_GT(channel(pixel(rgba, w, x + dx, y + dy), 3), 0) << x << "," << y;
                }
            }
        }
    }
}

// Close letters overlap in their outlines; every letter keeps all of its fill, whatever was
// drawn next to it.
TEST_F(TextDrawTest, OutlinesStayUnderEveryLetter) {
    const int w = 320, h = 80;
    const auto solid_fill = [&](float outline) {
        GlFramebuffer fb = color_target(w, h, TextureFormat::Rgba8, {0, 0, 0, 0});
        TextStyle style;
        style.size = 40;
        style.outline = outline;
        const TextPaint paint{{1, 1, 1, 1}, {0, 0, 1, 1}, 1.0f};
        text->draw_text_2d("mmmmwww", style, FontWeight::Bold, {10, 10}, paint, {{w, h}, ColorEncoding::Srgb});
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(fb.read_pixels(rgba));
        return box_where(rgba, w, h, [](std::uint32_t p) { return p == 0xFFFFFFFFu; }).count;
    };
    const int bare = solid_fill(0.0f);
    ASSERT_GT(bare, 500);
    EXPECT_GE(solid_fill(6.0f), bare - bare / 50);
}

// A billboard turns to the camera: seen from the front and from far to the side it keeps its
// shape on the screen. The flat label, seen the same way, is squashed by the angle, which shows
// the measure notices.
TEST_F(TextDrawTest, BillboardLabelFacesTheCameraFromTwoPositions) {
    const int w = 256, h = 160;
    const auto screen_box = [&](bool billboard, float angle) {
        GlFramebuffer fb = color_target(w, h, TextureFormat::Rgba8, {0, 0, 0, 0});
        Label3D label("Label", "Hallo");
        label.font_size = 32;
        label.pixel_size = 0.01f;
        label.outline_size = 2;
        label.billboard = billboard;
        FrameView view;
        view.camera_position = 3.0f * glm::vec3(std::sin(angle), 0.3f, std::cos(angle));
        view.view = glm::lookAt(view.camera_position, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        view.projection = glm::perspective(glm::radians(50.0f), static_cast<float>(w) / h, 0.1f, 20.0f);
        view.viewport = {w, h};
        view.encoding = ColorEncoding::Srgb;
        draw_label(view, label);
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(fb.read_pixels(rgba));
        return box_where(rgba, w, h, is_ink);
    };
    const float side = glm::radians(65.0f);
    const Box front = screen_box(true, 0.0f);
    const Box turned = screen_box(true, side);
    ASSERT_GT(front.count, 50);
    ASSERT_GT(turned.count, 50);
    const double aspect = static_cast<double>(front.width()) / front.height();
    EXPECT_NEAR(static_cast<double>(turned.width()) / turned.height(), aspect, 0.05 * aspect);
    EXPECT_NEAR(turned.width(), front.width(), 3);

    const Box flat = screen_box(false, side);
    ASSERT_GT(flat.count, 20);
    EXPECT_LT(static_cast<double>(flat.width()) / flat.height(), 0.6 * aspect);
}

// Labels drawn over everything ignore the depth of what stands before them; the others hide.
TEST_F(TextDrawTest, NoDepthTestDrawsOverNearerGeometry) {
    const int w = 128, h = 64;
    const glm::vec4 wall{0.2f, 0.4f, 0.2f, 1.0f};
    ShaderSource source;
    std::string error;
    ASSERT_TRUE(load_shader_file(std::filesystem::path(FELLNEST_TEST_RES_DIR) / "shaders/unlit.glsl", source, error))
        << error;
    GlProgram unlit = GlProgram::compile(*device, source, error);
    ASSERT_TRUE(error.empty()) << error;
    Mesh quad = positions({-2, -2, 2, -2, 2, 2, -2, -2, 2, 2, -2, 2});
    for (bool over : {false, true}) {
        GlFramebuffer fb = target(w, h, {0, 0, 0, 0});
        const FrameView view = ortho_view(w, h, 100.0f, ColorEncoding::Srgb);
        // A wall at z = 1, between the camera (z = 5) and the label (z = 0).
        unlit.set(GlProgram::MODEL, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 1)));
        unlit.set(GlProgram::VIEW_PROJECTION, view.projection * view.view);
        unlit.set("u_color", wall);
        device->state().apply(DrawState{});
        ASSERT_TRUE(device->draw(unlit, quad.array));
        Label3D label("Label", "Zz");
        label.font_size = 48;
        label.pixel_size = 0.01f;
        label.no_depth_test = over;
        label.modulate = {1, 1, 1, 1};
        draw_label(view, label);
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(fb.read_pixels(rgba));
        const Box white = box_where(rgba, w, h, [](std::uint32_t p) { return channel(p, 0) > 240; });
        EXPECT_EQ(white.count > 50, over) << "over " << over;
    }
}

// A sprite shows its picture times the tint at the opacity, premultiplied, facing the camera.
TEST_F(TextDrawTest, SpriteShowsTintedPictureAtItsOpacity) {
    const int w = 64, h = 64;
    const std::vector<std::uint8_t> picture(4 * 4 * 4, 255);  // white, opaque
    TextureDesc desc;
    desc.width = 4;
    desc.height = 4;
    desc.format = TextureFormat::Srgb8Alpha8;
    std::string error;
    GlTexture texture = GlTexture::create_2d(*device, desc, picture.data(), error);
    ASSERT_TRUE(texture.valid()) << error;

    GlFramebuffer fb = color_target(w, h, TextureFormat::Rgba8, {0, 0, 0, 0});
    Sprite3D sprite("Heart", "heart.png");
    sprite.pixel_size = 0.05f;  // 4 texels = 0.2 m = 20 pixels
    sprite.tint = {1.0f, 0.5f, 0.0f};
    sprite.opacity = 0.5f;
    const SpriteDraw draw{&sprite, glm::mat4(1.0f)};
    const GlTexture* textures[] = {&texture};
    text->draw_sprites(ortho_view(w, h, 100.0f, ColorEncoding::Srgb), {&draw, 1}, textures);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(fb.read_pixels(rgba));
    const Box ink = box_where(rgba, w, h, is_ink);
    EXPECT_NEAR(ink.width(), 20, 1);
    EXPECT_NEAR(ink.height(), 20, 1);
    EXPECT_TRUE(near_color(pixel(rgba, w, 32, 32), rgba8({0.5f, 0.25f, 0.0f, 0.5f})));
}

// After the first upload only the rectangle the new glyphs were written into goes to the card,
// and text whose glyphs are all there sends nothing.
TEST_F(TextDrawTest, NewGlyphsResendOnlyTheDirtyRectangle) {
    const int w = 256, h = 64;
    GlFramebuffer fb = color_target(w, h, TextureFormat::Rgba8, {0, 0, 0, 0});
    TextStyle style;
    style.size = 20;
    const TextPaint paint;
    const Canvas2D canvas{{w, h}, ColorEncoding::Srgb};
    text->draw_text_2d("abc", style, FontWeight::Regular, {4, 4}, paint, canvas);
    ASSERT_EQ(text->atlas().page_count(), 1);
    const AtlasPage& page = text->atlas().page(0);
    EXPECT_EQ(text->upload_stats().uploads, 1);
    EXPECT_EQ(text->upload_stats().texels, static_cast<std::int64_t>(page.width) * page.height);

    text->reset_upload_stats();
    TextBlock block;
    text->typesetter().layout("xyz äöü", style, block);
    const PixelRect dirty = page.dirty;
    ASSERT_FALSE(dirty.empty());
    text->draw_text_2d(block, FontWeight::Regular, {4, 30}, paint, canvas);
    EXPECT_EQ(text->upload_stats().uploads, 1);
    EXPECT_EQ(text->upload_stats().texels, static_cast<std::int64_t>(dirty.width) * dirty.height);
    EXPECT_LT(text->upload_stats().texels, static_cast<std::int64_t>(page.width) * page.height / 20);
    EXPECT_TRUE(page.dirty.empty());

    text->reset_upload_stats();
    text->draw_text_2d("cab zyx", style, FontWeight::Regular, {4, 4}, paint, canvas);
    EXPECT_EQ(text->upload_stats().uploads, 0);

    // The new glyphs were drawn from the updated texture, not from the empty one.
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(fb.read_pixels(rgba));
    const Box lower = box_where(rgba, w, h, [](std::uint32_t p) { return channel(p, 3) > 0; });
    EXPECT_GT(lower.y1, 30);
    EXPECT_EQ(device->take_errors(), "");
}

// German sample text in two sizes with outlines over a warm wall, and below it two labels in
// perspective with the label defaults, one turned to the camera and one turned away a little;
// written to the file FELLNEST_TEXT_SAMPLE names, when it is set, for looking at.
TEST_F(TextDrawTest, SampleSheetShowsBothSizesAndLabels) {
    const int w = 640, h = 300;
    GlFramebuffer fb = target(w, h, {0.85f, 0.55f, 0.40f, 1.0f});
    const Canvas2D canvas{{w, h}, ColorEncoding::Srgb};
    const TextPaint paint{{1.0f, 0.98f, 0.92f, 1.0f}, {0.25f, 0.14f, 0.10f, 1.0f}, 1.0f};
    TextStyle small;
    small.size = 18;
    small.outline = 2.0f;
    small.wrap_width = 600.0f;
    TextStyle large;
    large.size = 44;
    large.outline = 4.0f;
    text->draw_text_2d("Mia schnurrt. „Süße Grüße“ – größer, schöner, bärig… Straße, Öl, Übermaß.", small,
                       FontWeight::Regular, {16, 16}, paint, canvas);
    text->draw_text_2d("Füße & Käse…", large, FontWeight::Bold, {16, 70}, paint, canvas);
    text->draw_text_2d("Größe „Zuhause“ – fertig", large, FontWeight::Regular, {16, 130}, paint, canvas);

    FrameView view;
    view.camera_position = {0.0f, 0.0f, 2.0f};
    view.view = glm::lookAt(view.camera_position, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    view.projection = glm::perspective(glm::radians(50.0f), static_cast<float>(w) / h, 0.1f, 20.0f);
    view.viewport = {w, h};
    view.encoding = ColorEncoding::Srgb;
    Label3D facing("Facing", "Schnurrli");
    facing.billboard = true;
    facing.modulate = {1.0f, 0.95f, 0.85f, 1.0f};
    facing.outline_modulate = {0.35f, 0.2f, 0.15f, 1.0f};
    Label3D flat("Flat", "Futter für Mia");
    flat.outline_size = 0;
    flat.modulate = {0.25f, 0.38f, 0.33f, 1.0f};
    const LabelDraw labels[] = {
        {&facing, glm::translate(glm::mat4(1.0f), glm::vec3(-0.45f, -0.6f, 0.0f))},
        {&flat, glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, -0.6f, 0.0f)), glm::radians(35.0f),
                            glm::vec3(0.0f, 1.0f, 0.0f))}};
    text->draw_labels(view, labels);

    Image image;
    image.width = w;
    image.height = h;
    ASSERT_TRUE(fb.read_pixels(image.rgba));
    const Box light = box_where(image.rgba, w, h, [](std::uint32_t p) { return channel(p, 2) > 200; });
    const Box dark = box_where(image.rgba, w, h, [](std::uint32_t p) { return channel(p, 0) < 80; });
    // Greener than red: mostly the flat label's ink, as the wall is red above green.
    const Box green = box_where(image.rgba, w, h, [](std::uint32_t p) { return channel(p, 1) > channel(p, 0); });
    EXPECT_GT(light.count, 2000);
    EXPECT_GT(dark.count, 2000);
    EXPECT_LT(light.y0, 40);
    EXPECT_GT(light.y1, 220);  // the billboard's letters
    EXPECT_GT(green.count, 40);
    EXPECT_GT(green.x0, w / 2);
    EXPECT_GT(green.y0, 200);
    if (const char* path = std::getenv("FELLNEST_TEXT_SAMPLE")) {
        std::string error;
        EXPECT_TRUE(write_png(image, path, error)) << error;
    }
}

}  // namespace
}  // namespace fellnest::test
