// Compiling, linking and feeding shader programs.
#include <epoxy/gl.h>

#include <filesystem>
#include <regex>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/gl_texture.h"
#include "engine/render/gl/shader_source.h"
#include "gl_fixture.h"

namespace fellnest::test {
namespace {

// Compiles shader programs from inline text and from the resource directory, feeds them uniforms,
// blocks and textures, and checks the outcome by asking GL itself or by reading pixels. Compiling
// hands back a program that can be drawn with even when the source is broken, so failure shows in
// the error text and in is_fallback(), not in valid(). Setters return false for values that do not
// fit the program, and the tests also take the device's errors to see that such a refusal never
// became a GL error. The vertex stage below serves the test that needs a model matrix to set.
const char* PLACED_VERTEX =
    "uniform mat4 u_model;\n"
    "uniform mat4 u_view_projection;\n"
    "in vec3 a_position;\n"
    "void main() { gl_Position = u_view_projection * u_model * vec4(a_position, 1.0); }\n";

TEST_F(GlTest, BrokenShadersReportTheLogAndFallBackToMagenta) {
    // One broken shader file and what must be said about it. The error has to begin with
    // error_has, which names the file and the step that failed, and the driver's log follows.
    struct Case {
        const char* what;
        const char* file;
        const char* error_has;
        int error_line;  // in the file; 0 where the driver names none
    };
    const Case cases[] = {
        {"vertex does not compile",
         "#pragma stage vertex\n"
         "in vec3 a_position;\n"
         "void main() { gl_Position = vec4(a_position, 1.0) + undefined_name; }\n"
         "#pragma stage fragment\n"
         "out vec4 o; void main() { o = vec4(1.0); }\n",
         "broken.glsl: Vertex-Shader: ", 3},
        {"fragment does not compile",
         "uniform vec4 u_color;\n"
         "#pragma stage vertex\n"
         "in vec3 a_position; void main() { gl_Position = vec4(a_position, 1.0); }\n"
         "#pragma stage fragment\n"
         "out vec4 o;\n"
         "void main() { o = u_color }\n",
         "broken.glsl: Fragment-Shader: ", 6},
        {"stages do not link",
         "#pragma stage vertex\n"
         "in vec3 a_position; out vec3 v_shade;\n"
         "void main() { v_shade = a_position; gl_Position = vec4(a_position, 1.0); }\n"
         "#pragma stage fragment\n"
         "in vec4 v_shade; out vec4 o; void main() { o = v_shade; }\n",
         "broken.glsl: Linken: ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShaderSource source;
        std::string error;
        // Splitting the file into stages must succeed for all cases; the faults are meant to
        // appear only in compile().
        ASSERT_TRUE(parse_shader_file(c.file, "broken.glsl", source, error)) << error;
        GlProgram p = GlProgram::compile(*device, source, error);
        // rfind with position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(error.rfind(c.error_has, 0), 0u) << error;
        EXPECT_GT(error.size(), std::string(c.error_has).size() + 5) << "the driver's log is missing";
        if (c.error_line > 0) {
            // Mesa writes "0:6(19): error: ...": the file's own line, not one shifted by the
            // preamble or by the part shared by both stages.
            const std::regex line("0:" + std::to_string(c.error_line) + "[^0-9]");
            EXPECT_TRUE(std::regex_search(error, line)) << error;
        }
        ASSERT_TRUE(p.valid());
        EXPECT_TRUE(p.is_fallback());
        EXPECT_EQ(p.source_name(), "broken.glsl");

        GlFramebuffer fb = target(8, 8, {0, 0, 0, 1});
        // The fallback takes the same two matrices as an ordinary program, so a broken object
        // still appears in its place.
        EXPECT_TRUE(p.set(GlProgram::MODEL, glm::mat4(1.0f)));
        EXPECT_TRUE(p.set(GlProgram::VIEW_PROJECTION, glm::mat4(1.0f)));
        EXPECT_FALSE(p.set("u_color", glm::vec4(1.0f)));  // the broken program's, not there
        Mesh tri = positions(CENTRE_TRIANGLE);
        ASSERT_TRUE(device->draw(p, tri.array));
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(fb.read_pixels(rgba));
        // Opaque magenta as 0xRRGGBBAA. Each channel is 0 or 255, so no rounding tolerance is
        // needed.
        EXPECT_EQ(pixel(rgba, 8, 4, 4), 0xFF00FFFFu);
        EXPECT_EQ(device->take_errors(), "");
    }
}

TEST_F(GlTest, UniformsAreSetByNameAndReachTheProgram) {
    // Every uniform goes into the output, because GL may drop one that is not used and it would
    // then have no location. The arrays are read at their last element, which keeps them at full
    // length.
    GlProgram p = program(
        "uniform float u_f; uniform int u_i; uniform vec2 u_v2; uniform vec3 u_v3;\n"
        "uniform vec4 u_v4; uniform mat3 u_m3; uniform mat4 u_m4; uniform float u_fa[4];\n"
        "uniform vec3 u_va[3]; uniform bool u_b;\n"
        "in vec3 a_position; out vec4 v;\n"
        "void main() {\n"
        "  float s = u_f + float(u_i) + u_v2.x + u_v3.y + u_v4.z + u_m3[1][2] + u_fa[3] + u_va[2].z;\n"
        "  v = vec4(s, u_b ? 1.0 : 0.0, 0.0, 1.0);\n"
        "  gl_Position = u_m4 * vec4(a_position, 1.0);\n"
        "}\n",
        "in vec4 v; out vec4 o; void main() { o = v; }\n");
    glm::mat3 m3(1.0f);
    // glm indexes by column first, so this is column 1, row 2, the element at 1 * 3 + 2 = 5 when
    // read back. Likewise m4[3][0] is element 3 * 4 + 0 = 12.
    m3[1][2] = 7.0f;
    glm::mat4 m4(2.0f);
    m4[3][0] = 5.0f;
    const std::vector<float> fa{1, 2, 3, 4};
    const std::vector<glm::vec3> va{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    EXPECT_TRUE(p.set("u_f", 0.5f));
    EXPECT_TRUE(p.set("u_i", 3));
    EXPECT_TRUE(p.set("u_v2", glm::vec2(1, 2)));
    EXPECT_TRUE(p.set("u_v3", glm::vec3(1, 2, 3)));
    EXPECT_TRUE(p.set("u_v4", glm::vec4(1, 2, 3, 4)));
    EXPECT_TRUE(p.set("u_m3", m3));
    EXPECT_TRUE(p.set("u_m4", m4));
    EXPECT_TRUE(p.set("u_fa", fa));
    EXPECT_TRUE(p.set("u_va", va));
    EXPECT_TRUE(p.set("u_b", true));
    // One element, and the tail of an array from an element on.
    EXPECT_TRUE(p.set("u_fa[2]", 30.0f));
    // Two values from element 1 on replace elements 1 and 2, so element 0 keeps {1, 2, 3} and
    // element 2 becomes {70, 80, 90}.
    EXPECT_TRUE(p.set("u_va[1]", std::vector<glm::vec3>{{40, 50, 60}, {70, 80, 90}}));
    EXPECT_EQ(device->take_errors(), "");

    // Reads a value back from GL instead of trusting what set() returned. GL writes all components
    // of the uniform, so n must be at least that number: 3 for a vec3, 9 for a mat3, 16 for a
    // mat4.
    auto floats = [&](const char* name, int n) {
        std::vector<float> out(static_cast<std::size_t>(n));
        glGetUniformfv(p.name(), p.location(name), out.data());
        return out;
    };
    EXPECT_EQ(floats("u_f", 1), std::vector<float>{0.5f});
    GLint i = 0;
    glGetUniformiv(p.name(), p.location("u_i"), &i);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(floats("u_v2", 2), (std::vector<float>{1, 2}));
    EXPECT_EQ(floats("u_v3", 3), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(floats("u_v4", 4), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(floats("u_m3", 9)[5], 7.0f);  // column 1, row 2
    EXPECT_EQ(floats("u_m4", 16)[12], 5.0f);
    EXPECT_EQ(floats("u_fa[0]", 1)[0], 1.0f);
    EXPECT_EQ(floats("u_fa[2]", 1)[0], 30.0f);
    EXPECT_EQ(floats("u_fa[3]", 1)[0], 4.0f);
    EXPECT_EQ(floats("u_va[0]", 3), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(floats("u_va[2]", 3), (std::vector<float>{70, 80, 90}));
    glGetUniformiv(p.name(), p.location("u_b"), &i);
    EXPECT_EQ(i, 1);

    // Refused without a GL error: wrong type, unknown name, too many values, element past the end.
    EXPECT_FALSE(p.set("u_f", 1));
    EXPECT_FALSE(p.set("u_v3", glm::vec4(1.0f)));
    EXPECT_FALSE(p.set("u_m4", m3));
    EXPECT_FALSE(p.set("u_missing", 1.0f));
    EXPECT_FALSE(p.set("u_fa", std::vector<float>(5, 1.0f)));
    // Four values fit the whole array but not from element 1 on: they would reach element 4, and
    // the last is 3.
    EXPECT_FALSE(p.set("u_fa[1]", std::vector<float>(4, 1.0f)));
    EXPECT_FALSE(p.set("u_fa[4]", 1.0f));
    EXPECT_FALSE(p.set("u_fa[x]", 1.0f));
    EXPECT_EQ(device->take_errors(), "");

    // The list a shader material builds its parameters from.
    const auto& list = p.uniforms();
    // An array is one entry, so the ten declarations give ten entries. u_b is declared last but
    // listed first, so the list does not follow the order in the source.
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list[0].name, "u_b");
    EXPECT_EQ(list[0].type, UniformType::Bool);
    // GL itself reports an array as "u_fa[0]"; the list holds the bare name, with the length kept
    // in array_size.
    auto fa_info = std::find_if(list.begin(), list.end(), [](auto& u) { return u.name == "u_fa"; });
    ASSERT_NE(fa_info, list.end());
    EXPECT_EQ(fa_info->type, UniformType::Float);
    EXPECT_EQ(fa_info->array_size, 4);
}

TEST_F(GlTest, UniformBlockFeedsTheDraw) {
    GlProgram p = program(
        "in vec3 a_position; void main() { gl_Position = vec4(a_position, 1.0); }\n",
        "layout(std140) uniform Tint { vec4 u_tint; vec4 u_unused; };\n"
        "out vec4 o; void main() { o = u_tint + u_unused * 0.0; }\n");
    // Two vec4 of 16 bytes each under std140. That layout keeps unused members, so the size does
    // not depend on what the shader reads.
    EXPECT_EQ(p.block_size("Tint"), 32);
    EXPECT_EQ(p.block_size("Nothing"), -1);
    EXPECT_FALSE(p.bind_block("Nothing", 1));
    ASSERT_TRUE(p.bind_block("Tint", 2));
    const float tint[8] = {0.8f, 0.4f, 0.2f, 1.0f, 0, 0, 0, 0};
    GlBuffer ub = GlBuffer::create(*device, BufferKind::Uniform, BufferUsage::Dynamic, sizeof tint, tint);
    // The buffer goes to the same binding point, 2, that the block was given above; that number is
    // the only link between them.
    device->bind_uniform_buffer(2, ub);

    GlFramebuffer fb = target(8, 8, {0, 0, 0, 1});
    Mesh tri = positions(CENTRE_TRIANGLE);
    device->draw(p, tri.array);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(fb.read_pixels(rgba));
    EXPECT_TRUE(near_color(pixel(rgba, 8, 4, 4), rgba8({0.8f, 0.4f, 0.2f, 1.0f})));
    EXPECT_EQ(device->take_errors(), "");
}

TEST_F(GlTest, SamplersOfDifferentKindsGetUnitsOfTheirOwn) {
    // Left on one unit, a 2D and a cube sampler would make GL refuse every draw.
    GlProgram p = program(
        "in vec3 a_position; void main() { gl_Position = vec4(a_position, 1.0); }\n",
        "uniform sampler2D u_albedo; uniform samplerCubeShadow u_shadow;\n"
        "out vec4 o;\n"
        "void main() { o = texture(u_albedo, vec2(0.5)) * texture(u_shadow, vec4(1, 0, 0, 0.5)); }\n");
    const int albedo = p.sampler_unit("u_albedo");
    const int shadow = p.sampler_unit("u_shadow");
    // A missing sampler gives -1, which must not reach bind_texture further down, so the test
    // stops here instead of going on.
    ASSERT_GE(albedo, 0);
    ASSERT_GE(shadow, 0);
    EXPECT_NE(albedo, shadow);
    EXPECT_EQ(p.sampler_unit("u_nothing"), -1);

    std::string error;
    const std::uint8_t white[4] = {255, 255, 255, 255};
    GlTexture tex = GlTexture::create_2d(*device, {1, 1}, white, error);
    ASSERT_TRUE(tex.valid()) << error;
    GlTexture cube = GlTexture::create_cube_depth(*device, 4, error);
    ASSERT_TRUE(cube.valid()) << error;
    device->bind_texture(albedo, tex);
    device->bind_texture(shadow, cube);
    GlFramebuffer fb = target(8, 8, {0, 0, 0, 1});
    Mesh tri = positions(CENTRE_TRIANGLE);
    device->draw(p, tri.array);
    // The picture is not looked at: samplers of different types sharing a unit would show up as a
    // GL error from the draw.
    EXPECT_EQ(device->take_errors(), "");

    // Moved by hand, the unit is remembered.
    EXPECT_TRUE(p.set_sampler("u_albedo", 5));
    EXPECT_EQ(p.sampler_unit("u_albedo"), 5);
    // The unit called UPLOAD_UNIT is refused to samplers, even for a name the program does have.
    EXPECT_FALSE(p.set_sampler("u_albedo", GlState::UPLOAD_UNIT));
    EXPECT_FALSE(p.set_sampler("u_nothing", 1));
}

TEST_F(GlTest, EveryShaderInTheResourceTreeCompilesOnDesktopAndOnPhones) {
    std::vector<GlslDialect> dialects{GlslDialect::Desktop330};
    // The ES dialect is tried only where the context says it can compile it; desktop GLSL is
    // always checked.
    if (device->caps().es3_shaders) dialects.push_back(GlslDialect::Es300);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FELLNEST_RES_DIR "/shaders")) {
        if (entry.path().extension() != ".glsl") continue;
        ++files;
        ShaderSource source;
        std::string error;
        ASSERT_TRUE(load_shader_file(entry.path(), source, error)) << error;
        for (GlslDialect d : dialects) {
            GlProgram p = GlProgram::compile(*device, source, d, error);
            // A failed compile still returns a valid program, so only is_fallback() tells that the
            // shader was rejected. The loop goes on, and one run reports every shader that fails.
            EXPECT_FALSE(p.is_fallback()) << (d == GlslDialect::Es300 ? "ES: " : "desktop: ") << error;
        }
    }
    // Without this, a directory with no shaders in it would pass without checking anything.
    EXPECT_GE(files, 1);
    // The skip comes last so that the desktop checks have already run.
    if (dialects.size() < 2) GTEST_SKIP() << "this context compiles no GLSL ES; desktop only";
}

TEST_F(GlTest, DeletingTheCurrentProgramLeavesNoneCurrent) {
    GlProgram a = program(PLACED_VERTEX, "out vec4 o; void main() { o = vec4(1.0); }\n");
    a.set(GlProgram::MODEL, glm::mat4(1.0f));  // makes it current
    // Kept aside because the assignment below replaces the program and its name with it.
    const std::uint32_t name = a.name();
    a = GlProgram();
    // Starts at a value GL does not return here, so a query that wrote nothing would fail the
    // check.
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(device->state().program(), 0u);
    // GL only marks a program for deletion while it is current, and its name stays valid until
    // then. The name is gone only if the program was also taken out of use, and the device's own
    // record must agree with GL on that.
    EXPECT_FALSE(glIsProgram(name));
}

}  // namespace
}  // namespace fellnest::test
