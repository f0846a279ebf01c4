// Textures, framebuffers and what the device knows about them.
#include <epoxy/gl.h>

#include "engine/render/gl/gl_texture.h"
#include "gl_fixture.h"

namespace fellnest::test {
namespace {

// Shows every texel of a texture on a target of the same size, untouched by filtering.
const char* FULL_SCREEN_VERTEX = "in vec3 a_position; void main() { gl_Position = vec4(a_position, 1.0); }\n";
// texelFetch takes whole texel coordinates and ivec2 cuts off the half of a fragment centre, so
// the fragment at (2.5, 1.5) reads texel (2, 1) of level 0. Wrap modes play no part either.
const char* TEXEL_FRAGMENT =
    "uniform sampler2D u_texture; out vec4 o;\n"
    "void main() { o = texelFetch(u_texture, ivec2(gl_FragCoord.xy), 0); }\n";
// Two triangles as x, y pairs that share the diagonal from the lower left to the upper right
// corner, covering clip space from -1 to 1 on both axes.
const std::vector<float> FULL_SCREEN{-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};

// Fills a 5x4 texture with 40, overwrites a small rectangle from a wider picture, then draws the
// texture one to one and compares every pixel. This checks where the rectangle lands and that its
// surroundings stay as they were. The refused updates run before the read-back, so one that still
// wrote something would show.
TEST_F(GlTest, TextureSubImageUpdatesReadBack) {
    // R8 is the glyph atlas: an odd width makes rows that are not four-byte aligned.
    for (TextureFormat format : {TextureFormat::R8, TextureFormat::Rgba8}) {
        const bool r8 = format == TextureFormat::R8;
        SCOPED_TRACE(r8 ? "R8" : "Rgba8");
        const int channels = r8 ? 1 : 4;
        const int w = 5, h = 4;
        std::vector<std::uint8_t> texels(static_cast<std::size_t>(w * h * channels), 40);
        TextureDesc desc{w, h, format, TextureFilter::Nearest};
        std::string error;
        GlTexture tex = GlTexture::create_2d(*device, desc, texels.data(), error);
        ASSERT_TRUE(tex.valid()) << error;

        // A 3x2 rectangle at (1, 2) taken from a 7-texel-wide picture in memory.
        const int source_width = 7;
        // Two rows of seven texels: 14 bytes for R8, 56 for Rgba8. The values 100 + i stay at or
        // below 155, so each byte is distinct, none wraps and none equals the 40 around the
        // rectangle.
        std::vector<std::uint8_t> source(static_cast<std::size_t>(source_width * 2 * channels));
        for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(100 + i);
        // The last argument is the row length of the source in texels. The second row therefore
        // starts 7 texels after the first: with R8, texel (1, 3) receives source[7], which is 107.
        ASSERT_TRUE(tex.update({1, 2, 3, 2}, source.data(), source_width));
        // The rectangle would end at column 3 + 3 = 6 in a texture 5 wide.
        EXPECT_FALSE(tex.update({3, 2, 3, 2}, source.data(), source_width)) << "past the right edge";
        EXPECT_FALSE(tex.update({1, 2, 3, 2}, source.data(), 2)) << "rows shorter than the rectangle";

        GlProgram p = program(FULL_SCREEN_VERTEX, TEXEL_FRAGMENT);
        device->bind_texture(p.sampler_unit("u_texture"), tex);
        // No bind follows, so the test counts on target() leaving the new framebuffer bound for
        // the draw.
        GlFramebuffer fb = target(w, h, {0, 0, 0, 1});
        Mesh quad = positions(FULL_SCREEN);
        device->draw(p, quad.array);
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(fb.read_pixels(rgba));

        // Texture row y is GL row y, which is picture row h-1-y counted from the top.
        auto at = [&](int x, int y) { return pixel(rgba, w, x, h - 1 - y); };
        auto expected = [&](std::uint8_t v, int i) -> std::uint32_t {
            // A one-channel texture samples as (r, 0, 0, 1) and pixel() keeps red in the highest
            // byte, so the value 107 is expected as 0x6B0000FF.
            if (r8) return (std::uint32_t{v} << 24) | 0xFFu;  // red only, opaque
            const std::uint8_t* s = &source[static_cast<std::size_t>(i)];
            return (std::uint32_t{s[0]} << 24) | (std::uint32_t{s[1]} << 16) |
                   (std::uint32_t{s[2]} << 8) | s[3];
        };
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool inside = x >= 1 && x < 4 && y >= 2 && y < 4;
                // Byte offset of the source texel that belongs at (x, y). For (2, 3) it is ((3 -
                // 2) * 7 + 1) * channels: 8 for R8, 32 for Rgba8. Outside the rectangle it can be
                // negative, as at (0, 0), and is not used there.
                const int i = ((y - 2) * source_width + (x - 1)) * channels;
                // Texels outside still hold 40, which is 0x28: in red alone with opaque alpha for
                // R8, in all four bytes for Rgba8.
                const std::uint32_t want =
                    inside ? expected(source[static_cast<std::size_t>(std::max(i, 0))], i)
                           : (r8 ? 0x280000FFu : 0x28282828u);
                EXPECT_EQ(at(x, y), want) << x << "," << y;
            }
        }
        EXPECT_EQ(device->take_errors(), "");
    }
}

TEST_F(GlTest, FramebufferTextureIsSampledLikeAnyOther) {
    // A render target shown on a mesh: draw into it, then sample it.
    GlFramebuffer picture = target(4, 4, {0.9f, 0.5f, 0.1f, 1.0f});
    // The pointer is borrowed from picture, which has to stay alive until the draw that samples
    // the texture is done.
    const GlTexture* tex = picture.color_texture(0);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 4);
    GlProgram p = program(FULL_SCREEN_VERTEX, TEXEL_FRAGMENT);
    device->bind_texture(p.sampler_unit("u_texture"), *tex);
    // The draw goes to a second target because sampling a texture while it is attached to the
    // framebuffer being drawn into is a feedback loop, whose result GL leaves undefined.
    GlFramebuffer fb = target(4, 4, {0, 0, 0, 1});
    Mesh quad = positions(FULL_SCREEN);
    device->draw(p, quad.array);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(fb.read_pixels(rgba));
    // Compared with a tolerance because 0.9, 0.5 and 0.1 times 255 give 229.5, 127.5 and 25.5,
    // which may round either way. The three channels differ, so swapped channels would fail.
    EXPECT_TRUE(near_color(pixel(rgba, 4, 2, 2), rgba8({0.9f, 0.5f, 0.1f, 1.0f})));
    EXPECT_EQ(device->take_errors(), "");
}

// Reads level 1 twice: as it stands after creation, and after level 0 was replaced and the chain
// rebuilt.
TEST_F(GlTest, MipmapsAverageTheLevelAbove) {
    // Black and white texels: the 1x1 level below is their grey.
    const std::uint8_t texels[16] = {0, 0, 0, 255, 255, 255, 255, 255,
                                     255, 255, 255, 255, 0, 0, 0, 255};
    std::string error;
    // The final true asks for mipmaps. generate_mipmaps() is not called before the first draw, so
    // create_2d has to fill the smaller level itself.
    GlTexture tex = GlTexture::create_2d(
        *device, {2, 2, TextureFormat::Rgba8, TextureFilter::Linear, TextureWrap::Repeat, true},
        texels, error);
    ASSERT_TRUE(tex.valid()) << error;
    // textureLod picks the level by hand instead of by screen size. At level 1 there is a single
    // texel, and with Repeat a linear lookup at 0.25 blends it only with itself.
    GlProgram p = program(FULL_SCREEN_VERTEX,
                          "uniform sampler2D u_texture; uniform float u_lod; out vec4 o;\n"
                          "void main() { o = textureLod(u_texture, vec2(0.25), u_lod); }\n");
    device->bind_texture(p.sampler_unit("u_texture"), tex);
    // Cleared to red so that a draw which did nothing reads 255 in the checked channel and cannot
    // pass for grey.
    GlFramebuffer fb = target(2, 2, {1, 0, 0, 1});
    Mesh quad = positions(FULL_SCREEN);
    std::vector<std::uint8_t> rgba;
    p.set("u_lod", 1.0f);
    device->draw(p, quad.array);
    ASSERT_TRUE(fb.read_pixels(rgba));
    const int grey = static_cast<int>(pixel(rgba, 2, 0, 0) >> 24);
    // Two texels of 0 and two of 255 average to 127.5, and the tolerance covers either rounding.
    EXPECT_NEAR(grey, 128, 2);

    // Rebuilt after a change of level 0.
    const std::uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                    255, 255, 255, 255, 255, 255, 255, 255};
    tex.update({0, 0, 2, 2}, white);
    tex.generate_mipmaps();
    // u_lod is still 1, so this reads the smaller level again; it is white only if the rebuild
    // took in the new level 0.
    device->draw(p, quad.array);
    ASSERT_TRUE(fb.read_pixels(rgba));
    EXPECT_EQ(pixel(rgba, 2, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(device->take_errors(), "");
}

// paint writes a known colour into a target of each format, and show samples that target into a
// plain one. Stored values and sampled values are thus checked apart.
TEST_F(GlTest, SrgbAndHalfFloatTargetsKeepWhatIsDrawn) {
    GlProgram paint = program(FULL_SCREEN_VERTEX,
                              "uniform vec4 u_color; out vec4 o; void main() { o = u_color; }\n");
    Mesh quad = positions(FULL_SCREEN);
    std::string error;

    // Linear 0.5 is stored as sRGB 188 (on desktops only when the device switches the
    // conversion on for sRGB targets), and read back as 0.5 when sampled.
    FramebufferDesc desc;
    desc.width = 2;
    desc.height = 2;
    desc.color = {TextureFormat::Srgb8Alpha8};
    GlFramebuffer srgb = GlFramebuffer::create(*device, desc, error);
    ASSERT_TRUE(srgb.valid()) << error;
    device->bind_framebuffer(srgb);
    paint.set("u_color", glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    device->draw(paint, quad.array);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(srgb.read_pixels(rgba));
    // The sRGB curve gives 1.055 * 0.5^(1/2.4) - 0.055 = 0.735, and times 255 that is about 188.
    // Without the conversion the byte would be about 128, far outside the tolerance.
    EXPECT_NEAR(static_cast<int>(pixel(rgba, 2, 0, 0) >> 24), 188, 2);

    GlProgram show = program(FULL_SCREEN_VERTEX,
                             "uniform sampler2D u_texture; uniform float u_scale; out vec4 o;\n"
                             "void main() { o = texelFetch(u_texture, ivec2(gl_FragCoord.xy), 0) * u_scale; }\n");
    show.set("u_scale", 1.0f);
    device->bind_texture(show.sampler_unit("u_texture"), *srgb.color_texture(0));
    GlFramebuffer plain = target(2, 2, {0, 0, 0, 1});
    device->draw(show, quad.array);
    ASSERT_TRUE(plain.read_pixels(rgba));
    // Sampling turns 188 back into about 0.5, which the plain target stores as about 128. Reading
    // 188 here would mean the decoding had not happened.
    EXPECT_NEAR(static_cast<int>(pixel(rgba, 2, 0, 0) >> 24), 128, 2);

    // Half floats hold light brighter than 1 until tone mapping brings it down.
    desc.color = {TextureFormat::Rgba16f};
    GlFramebuffer hdr = GlFramebuffer::create(*device, desc, error);
    ASSERT_TRUE(hdr.valid()) << error;
    device->bind_framebuffer(hdr);
    paint.set("u_color", glm::vec4(3.0f, 0.5f, 0.0f, 1.0f));
    device->draw(paint, quad.array);
    ASSERT_TRUE(hdr.read_pixels(rgba));
    // Red 3.0 is clamped to FF, 0.5 becomes 80, 0 stays 00 and alpha is FF. The clamp belongs to
    // the read-back, not to the target, as the next draw shows.
    EXPECT_EQ(pixel(rgba, 2, 0, 0), 0xFF8000FFu) << "read back clamped to bytes";
    show.set("u_scale", 0.25f);
    device->bind_texture(show.sampler_unit("u_texture"), *hdr.color_texture(0));
    // hdr is still bound from painting, so plain has to be bound again before hdr's texture can be
    // sampled.
    device->bind_framebuffer(plain);
    device->draw(show, quad.array);
    ASSERT_TRUE(plain.read_pixels(rgba));
    // 3.0 * 0.25 = 0.75, which is 191 of 255. Had the target clamped red to 1 on writing, this
    // would be 64.
    EXPECT_NEAR(static_cast<int>(pixel(rgba, 2, 0, 0) >> 24), 191, 2);
    EXPECT_EQ(device->take_errors(), "");
}

// Every case must give an invalid object and a reason in words, and the whole series must leave no
// resource, no counted memory and no GL error behind.
TEST_F(GlTest, ImpossibleTexturesAndFramebuffersSayWhy) {
    struct TexCase {
        const char* what;
        TextureDesc desc;
    };
    // The size limit is taken from the device, so one more than it is too large on whatever
    // machine runs the test. After the wrap mode, the first bool asks for mipmaps and the second
    // for depth comparison.
    const TexCase textures[] = {
        {"no size", {0, 4}},
        {"larger than the device allows", {device->caps().max_texture_size + 1, 4}},
        {"depth with mipmaps", {4, 4, TextureFormat::Depth24, TextureFilter::Linear,
                                TextureWrap::ClampToEdge, true}},
        {"colour that compares", {4, 4, TextureFormat::Rgba8, TextureFilter::Linear,
                                  TextureWrap::ClampToEdge, false, true}},
    };
    for (const TexCase& c : textures) {
        std::string error;
        EXPECT_FALSE(GlTexture::create_2d(*device, c.desc, nullptr, error).valid()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }

    // Starts from an 8x8 description and applies the given change to it, so that the change alone
    // is what makes a case impossible.
    auto desc = [](auto change) {
        FramebufferDesc d;
        d.width = 8;
        d.height = 8;
        change(d);
        return d;
    };
    struct FbCase {
        const char* what;
        FramebufferDesc desc;
    };
    const FbCase framebuffers[] = {
        {"no size", desc([](FramebufferDesc& d) { d.width = 0; })},
        {"more samples than the device has",
         desc([&](FramebufferDesc& d) { d.samples = device->caps().max_samples + 1; })},
        {"multisampled depth texture", desc([](FramebufferDesc& d) {
             d.samples = 2;
             d.depth = DepthAttachment::Texture;
         })},
        {"depth as a colour", desc([](FramebufferDesc& d) { d.color = {TextureFormat::Depth24}; })},
        {"comparing render buffer", desc([](FramebufferDesc& d) { d.depth_compare = true; })},
        {"nothing attached", desc([](FramebufferDesc& d) {
             // Having no colours is allowed when there is a depth texture, as
             // ShadowTargetsHaveDepthOnly shows, so the depth has to go as well.
             d.color.clear();
             d.depth = DepthAttachment::None;
         })},
    };
    for (const FbCase& c : framebuffers) {
        std::string error;
        EXPECT_FALSE(GlFramebuffer::create(*device, c.desc, error).valid()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // A failed create must have released whatever it had already made, or these counts would not
    // be back at zero.
    EXPECT_EQ(device->live_resources(), 0);
    EXPECT_EQ(device->memory_bytes(), 0);
    EXPECT_EQ(device->take_errors(), "");
}

// Covers both shapes of shadow map: a flat depth texture that compares, and a depth cube whose
// faces are drawn one at a time.
TEST_F(GlTest, ShadowTargetsHaveDepthOnly) {
    std::string error;
    FramebufferDesc sun;
    sun.width = 64;
    sun.height = 64;
    sun.color.clear();
    sun.depth = DepthAttachment::Texture;
    sun.depth_compare = true;
    GlFramebuffer map = GlFramebuffer::create(*device, sun, error);
    ASSERT_TRUE(map.valid()) << error;
    ASSERT_NE(map.depth_texture(), nullptr);
    EXPECT_EQ(map.color_count(), 0);

    GlTexture cube = GlTexture::create_cube_depth(*device, 32, error);
    ASSERT_TRUE(cube.valid()) << error;
    // Each face gets a framebuffer of its own that ends with the loop step, while the cube it
    // refers to lives on.
    for (int face = 0; face < 6; ++face) {
        GlFramebuffer f = GlFramebuffer::for_cube_face(*device, cube, face, error);
        ASSERT_TRUE(f.valid()) << face << ": " << error;
        device->bind_framebuffer(f);
        // There is no colour to clear, hence nullopt; depth goes to 1, the far end. Clearing an
        // incomplete framebuffer raises a GL error, which take_errors() at the end would report.
        device->clear(std::nullopt, 1.0f);
    }
    // Faces run from 0 to 5, so 6 is one past the last. The next line passes a flat texture, which
    // has no faces at all.
    EXPECT_FALSE(GlFramebuffer::for_cube_face(*device, cube, 6, error).valid());
    EXPECT_FALSE(GlFramebuffer::for_cube_face(*device, *map.depth_texture(), 0, error).valid());
    EXPECT_EQ(device->take_errors(), "");
}

// Follows the device's byte and object counts while textures and a buffer are created, moved,
// resized and dropped. A move must neither count a resource twice nor free it twice.
TEST_F(GlTest, MemoryFollowsResourcesThroughMoves) {
    ASSERT_EQ(device->memory_bytes(), 0);
    std::string error;
    GlTexture a = GlTexture::create_2d(*device, {16, 16}, nullptr, error);
    EXPECT_EQ(device->memory_bytes(), 16 * 16 * 4);
    GlTexture b = GlTexture::create_2d(*device, {8, 8, TextureFormat::R8}, nullptr, error);
    EXPECT_EQ(device->memory_bytes(), 16 * 16 * 4 + 8 * 8);
    a = std::move(b);  // frees the first, keeps the second once
    EXPECT_EQ(device->memory_bytes(), 8 * 8);
    EXPECT_EQ(device->live_resources(), 1);
    GlTexture c(std::move(a));
    // Looking at the moved-from texture is deliberate: it has to be empty, so that its destructor
    // does not release what c now owns.
    EXPECT_FALSE(a.valid());
    EXPECT_EQ(c.width(), 8);

    GlBuffer buf = GlBuffer::create(*device, BufferKind::Vertex, BufferUsage::Stream, 100);
    // Streaming 300 bytes into a buffer made with 100 replaces its size in the count instead of
    // adding to it: 64 + 300 = 364 in total.
    buf.stream(nullptr, 300);
    EXPECT_EQ(device->memory_bytes(), 8 * 8 + 300);
    // Assigning an empty object releases the old one at once. a and b were moved from and count
    // for nothing, so c and buf are all that is left.
    c = GlTexture();
    buf = GlBuffer();
    EXPECT_EQ(device->memory_bytes(), 0);
    EXPECT_EQ(device->live_resources(), 0);
}

}  // namespace
}  // namespace fellnest::test
