// Drawing through the device into off-screen targets, read back for the colours that must be
// there.
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/shader_source.h"
#include "gl_fixture.h"

namespace fellnest::test {
namespace {

// Draws small meshes through GlDevice and compares single pixels of the result with the expected
// colours. target() binds and clears what it creates, so a draw lands in the target made last, and
// a test with several targets must draw before it makes the next one. Positions are given in clip
// space and pictures are read with the top row first, so a pixel's row runs against clip y. Most
// tests end by taking the device's GL errors, which catches calls that failed without changing the
// picture.
const glm::vec4 CLEAR{0.1f, 0.2f, 0.3f, 1.0f};
const glm::vec4 GREEN{0.2f, 0.8f, 0.4f, 1.0f};

// Loads the unlit shader from the resources and sets both matrices to identity, so that positions
// given in clip space stay where they are. The colour is left to the caller.
GlProgram unlit(GlDevice& device) {
    ShaderSource source;
    std::string error;
    EXPECT_TRUE(load_shader_file(FELLNEST_RES_DIR "/shaders/unlit.glsl", source, error)) << error;
    GlProgram p = GlProgram::compile(device, source, error);
    EXPECT_TRUE(error.empty()) << error;
    p.set(GlProgram::MODEL, glm::mat4(1.0f));
    p.set(GlProgram::VIEW_PROJECTION, glm::mat4(1.0f));
    return p;
}

TEST_F(GlTest, TriangleColoursTheCentreAndLeavesTheCorners) {
    GlFramebuffer fb = target(32, 32, CLEAR);
    GlProgram p = unlit(*device);
    ASSERT_TRUE(p.set("u_color", GREEN));
    Mesh tri = positions(CENTRE_TRIANGLE);
    // Starts the counters afresh so that they hold this one draw.
    device->reset_stats();
    ASSERT_TRUE(device->draw(p, tri.array));
    EXPECT_EQ(device->stats().draw_calls, 1);
    EXPECT_EQ(device->stats().primitives, 1);

    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(fb.read_pixels(rgba));
    EXPECT_TRUE(near_color(pixel(rgba, 32, 16, 16), rgba8(GREEN)));
    // The centre of a corner pixel lies about 0.97 from the middle in clip space, outside the
    // triangle's reach of 0.8.
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) {
        EXPECT_TRUE(near_color(pixel(rgba, 32, x, y), rgba8(CLEAR))) << x << "," << y;
    }
    EXPECT_EQ(device->take_errors(), "");
}

TEST_F(GlTest, RowsReadBackTopFirst) {
    GlFramebuffer fb = target(8, 8, CLEAR);
    GlProgram p = unlit(*device);
    p.set("u_color", GREEN);
    // Only the top half of clip space (y > 0) is covered.
    Mesh top = positions({-1.0f, 0.0f, 1.0f, 0.0f, -1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, -1.0f, 1.0f});
    device->draw(p, top.array);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(fb.read_pixels(rgba));
    // Row 1 from the top has its centre at clip y = 0.625, in the covered half; row 6 is at
    // -0.625. A picture read bottom first would swap the two colours.
    EXPECT_TRUE(near_color(pixel(rgba, 8, 4, 1), rgba8(GREEN)));
    EXPECT_TRUE(near_color(pixel(rgba, 8, 4, 6), rgba8(CLEAR)));
}

TEST_F(GlTest, VertexLayoutFeedsEveryAttribute) {
    // Each attribute in a different type, each shown in one channel of the picture. Joints are
    // integers: read as floats they would come out as huge or tiny numbers.
    struct Vertex {
        float position[3];
        float normal[3];
        float uv[2];
        std::uint8_t color[4];
        std::uint8_t joints[4];
        std::uint16_t weights[4];
    };
    const Vertex v{{0, 0, 0}, {0, 0, 1}, {0.25f, 0.5f}, {0, 153, 0, 255}, {0, 51, 7, 0},
                   {0, 0, 13107, 0}};  // weights: 0.2 in 16 bits
    // All three vertices carry the same attributes and differ only in position, so interpolation
    // gives one flat colour and any covered pixel will do.
    std::vector<Vertex> vertices(3, v);
    vertices[0].position[0] = -0.8f, vertices[0].position[1] = -0.8f;
    vertices[1].position[0] = 0.8f, vertices[1].position[1] = -0.8f;
    vertices[2].position[1] = 0.8f;
    const std::uint16_t indices[3] = {0, 1, 2};
    GlBuffer vb = GlBuffer::create(*device, BufferKind::Vertex, BufferUsage::Static,
                                   sizeof(Vertex) * 3, vertices.data());
    GlBuffer ib = GlBuffer::create(*device, BufferKind::Index, BufferUsage::Static,
                                   sizeof indices, indices);
    const VertexLayout layout = VertexLayout::interleaved({
        {VertexAttribute::Position, 3},
        {VertexAttribute::Normal, 3},
        {VertexAttribute::Uv, 2},
        {VertexAttribute::Color, 4, ComponentType::UByteNormalized},
        {VertexAttribute::Joints, 4, ComponentType::UByte},
        {VertexAttribute::Weights, 4, ComponentType::UShortNormalized},
    });
    // 12 + 12 + 8 + 4 + 4 + 8 = 48 bytes. The interleaved layout must agree with the struct, or
    // every vertex after the first would be read from the wrong place.
    ASSERT_EQ(layout.stride, sizeof(Vertex));
    std::string error;
    GlVertexArray va = GlVertexArray::create(*device, {{&vb, layout}}, &ib, IndexType::UInt16, error);
    ASSERT_TRUE(va.valid()) << error;
    EXPECT_EQ(va.count(), 3);

    GlProgram p = program(
        "in vec3 a_position; in vec3 a_normal; in vec2 a_uv; in vec4 a_color;\n"
        "in uvec4 a_joints; in vec4 a_weights;\n"
        "out vec4 v;\n"
        "void main() {\n"
        "  v = vec4(float(a_joints.y) / 255.0, a_color.g, a_weights.z, a_uv.y * a_normal.z);\n"
        "  gl_Position = vec4(a_position, 1.0);\n"
        "}\n",
        "in vec4 v; out vec4 o; void main() { o = v; }\n");
    GlFramebuffer fb = target(16, 16, CLEAR);
    ASSERT_TRUE(device->draw(p, va));
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(fb.read_pixels(rgba));
    // Red is joint 51 / 255 = 0.2, green is colour 153 / 255 = 0.6, blue is weight 13107 / 65535 =
    // 0.2, and alpha is uv.y times normal.z, 0.5 * 1. A wrong attribute thus shows up in its own
    // channel.
    EXPECT_TRUE(near_color(pixel(rgba, 16, 8, 8), rgba8({0.2f, 0.6f, 0.2f, 0.5f})));
    EXPECT_EQ(device->take_errors(), "");
}

TEST_F(GlTest, MissingColourReadsWhite) {
    GlFramebuffer fb = target(16, 16, CLEAR);
    GlProgram p = unlit(*device);
    p.set("u_color", GREEN);  // times the vertex colour the mesh does not have
    Mesh tri = positions(CENTRE_TRIANGLE);
    device->draw(p, tri.array);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(fb.read_pixels(rgba));
    // GL's own default for an attribute without an array is (0, 0, 0, 1), which would turn the
    // product black. Plain green means the missing colour was read as white.
    EXPECT_TRUE(near_color(pixel(rgba, 16, 8, 8), rgba8(GREEN)));
}

TEST_F(GlTest, StreamedVerticesReplaceTheOldOnesAndGrow) {
    GlFramebuffer fb = target(16, 16, CLEAR);
    GlProgram p = unlit(*device);
    p.set("u_color", GREEN);
    // One triangle in the left half first.
    const std::vector<float> left{-1.0f, -1.0f, -0.1f, -1.0f, -1.0f, 1.0f};
    GlBuffer vb = GlBuffer::create(*device, BufferKind::Vertex, BufferUsage::Stream,
                                   left.size() * sizeof(float), left.data());
    std::string error;
    GlVertexArray va = GlVertexArray::create(
        *device, {{&vb, VertexLayout::interleaved({{VertexAttribute::Position, 2}})}}, nullptr,
        IndexType::UInt16, error);
    ASSERT_TRUE(va.valid()) << error;
    device->draw(p, va);

    // Then a whole right half of two triangles: more than the buffer held.
    const std::vector<float> right{0.1f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f,
                                   0.1f, -1.0f, 1.0f, 1.0f,  0.1f, 1.0f};
    // 48 bytes go into a buffer made with 24. The vertex array is not rebuilt, so it has to go on
    // drawing from the buffer after it has grown.
    vb.stream(right.data(), right.size() * sizeof(float));
    EXPECT_EQ(vb.size(), right.size() * sizeof(float));
    // The array was made over three vertices and the new data has six; the count has to be set by
    // hand to draw both triangles.
    va.set_count(6);
    device->clear(CLEAR);
    device->draw(p, va);

    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(fb.read_pixels(rgba));
    // This pixel lies inside the first triangle, so it would be green if the old vertices were
    // still drawn.
    EXPECT_TRUE(near_color(pixel(rgba, 16, 1, 8), rgba8(CLEAR)));
    // The two pixels lie on either side of the diagonal, one in each triangle of the right half:
    // row 2 in the second, row 13 in the first.
    EXPECT_TRUE(near_color(pixel(rgba, 16, 13, 2), rgba8(GREEN)));
    EXPECT_TRUE(near_color(pixel(rgba, 16, 13, 13), rgba8(GREEN)));

    // In-place updates stay inside the storage.
    const float x = 0.0f;
    // With 48 bytes of storage, four bytes at offset 46 would end at 50 and are refused. At offset
    // 44 they end exactly at 48 and fit.
    EXPECT_FALSE(vb.update(vb.size() - 2, &x, sizeof x));
    EXPECT_TRUE(vb.update(vb.size() - sizeof x, &x, sizeof x));
    EXPECT_EQ(device->take_errors(), "");
}

TEST_F(GlTest, DrawRangesPastTheEndDrawNothing) {
    GlFramebuffer fb = target(8, 8, CLEAR);
    GlProgram p = unlit(*device);
    Mesh tri = positions(CENTRE_TRIANGLE);
    // Three vertices starting at 1 would need vertex 3, but the mesh ends at vertex 2.
    EXPECT_FALSE(device->draw_range(p, tri.array, Primitive::Triangles, 1, 3));
    EXPECT_FALSE(device->draw_range(p, tri.array, Primitive::Triangles, -1, 3));
    EXPECT_FALSE(device->draw(GlProgram(), tri.array));
    EXPECT_FALSE(device->draw(p, GlVertexArray()));
    // Refused draws are not counted, and the check below shows that they leave no GL error behind
    // either.
    EXPECT_EQ(device->stats().draw_calls, 0);
    EXPECT_EQ(device->take_errors(), "");
}

TEST_F(GlTest, MultisampledFramebufferResolvesWithBlendedEdges) {
    if (device->caps().max_samples < 4) GTEST_SKIP() << "no 4x multisampling";
    const glm::vec4 black{0, 0, 0, 1}, white{1, 1, 1, 1};
    GlFramebuffer msaa = target(16, 16, black, 4);
    EXPECT_EQ(msaa.samples(), 4);
    // A multisampled target offers no colour texture; its picture is reached by resolving it into
    // a single-sampled one.
    EXPECT_EQ(msaa.color_texture(0), nullptr);
    GlProgram p = unlit(*device);
    p.set("u_color", white);
    // A diagonal edge through the target: pixels on it are partly covered.
    Mesh half = positions({-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f});
    device->draw(p, half.array);

    std::vector<std::uint8_t> rgba;
    EXPECT_FALSE(msaa.read_pixels(rgba)) << "samples cannot be read before they are resolved";
    // Red occurs nowhere in the drawn picture, so a pixel the resolve missed matches neither white
    // nor black, and its full red channel is not counted as blended.
    GlFramebuffer single = target(16, 16, {1, 0, 0, 1});
    GlFramebuffer smaller = target(8, 8, {1, 0, 0, 1});
    // Resolving needs equal sizes, and 16 x 16 does not go into 8 x 8. Multisampled content is not
    // stretched onto the screen directly either.
    EXPECT_FALSE(msaa.resolve_into(smaller));
    EXPECT_FALSE(msaa.blit_to_screen(16, 16, TextureFilter::Nearest));
    ASSERT_TRUE(msaa.resolve_into(single, true));
    ASSERT_TRUE(single.read_pixels(rgba));

    EXPECT_TRUE(near_color(pixel(rgba, 16, 2, 13), rgba8(white)));
    EXPECT_TRUE(near_color(pixel(rgba, 16, 13, 2), rgba8(black)));
    int blended = 0;
    for (int i = 0; i < 16; ++i) {
        // With rows from the top, the edge x + y = 0 runs through the centres of the pixels (i,
        // i). Four samples give steps of a quarter, so a mixed pixel is near 64, 128 or 191, well
        // inside the limits.
        const std::uint32_t c = pixel(rgba, 16, i, i) >> 24;  // red along the edge
        if (c > 10 && c < 245) ++blended;
    }
    EXPECT_GT(blended, 8) << "edge pixels should mix the samples of both sides";
    EXPECT_EQ(device->take_errors(), "");
}

TEST_F(GlTest, LowerRenderScaleIsStretchedOntoTheScreen) {
    GlFramebuffer small = target(32, 32, GREEN);
    ASSERT_TRUE(small.blit_to_screen(64, 64, TextureFilter::Linear));
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(device->read_screen(64, 64, rgba));
    // Opposite corners are checked because a copy without scaling would fill only 32 x 32 of the
    // 64 x 64 screen. The source is one flat colour, so linear filtering cannot change it.
    EXPECT_TRUE(near_color(pixel(rgba, 64, 0, 0), rgba8(GREEN)));
    EXPECT_TRUE(near_color(pixel(rgba, 64, 63, 63), rgba8(GREEN)));
    EXPECT_EQ(device->take_errors(), "");
}

}  // namespace
}  // namespace fellnest::test
