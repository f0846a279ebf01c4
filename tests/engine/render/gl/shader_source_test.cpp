// Shader files and the preamble, as text: no GL needed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/gl/shader_source.h"

namespace fellnest {
namespace {

TEST(ShaderPreamble, SetsTheVersionFirstAndRestartsTheLineCount) {
    const std::string desktop = compose_shader(GlslDialect::Desktop330, "void main() {}\n");
    EXPECT_EQ(desktop, "#version 330 core\n#line 1\nvoid main() {}\n");

    const std::string es = compose_shader(GlslDialect::Es300, "void main() {}\n");
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with the version line.
    EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u) << es;
    EXPECT_NE(es.find("\n#define FELLNEST_ES 1\n"), std::string::npos);
    // Fragment shaders have no default float precision on ES, shadow samplers none anywhere.
    for (const char* line : {"\nprecision highp float;\n", "\nprecision highp int;\n",
                             "\nprecision highp sampler2DShadow;\n",
                             "\nprecision highp samplerCubeShadow;\n"}) {
        // The searched lines begin and end with a newline, so only a whole line matches, not a
        // piece of a longer one.
        EXPECT_NE(es.find(line), std::string::npos) << line;
    }
    EXPECT_TRUE(es.ends_with("\n#line 1\nvoid main() {}\n")) << es;
}

// Text before the first stage line goes into both stages. The sample also has loose blanks, a
// carriage return and no final newline, all of which must be accepted.
TEST(ShaderFile, SplitsStagesAndKeepsTheFileLineNumbers) {
    const char* text =
        "uniform vec4 u_color;\n"    // 1
        "\n"                         // 2
        "#pragma stage vertex\n"     // 3
        "void main() {}\n"           // 4
        "  #  pragma  stage  fragment\r\n"  // 5
        "out vec4 o;\n"              // 6
        "void main() { o = u_color; }";  // 7, no newline at the end
    ShaderSource s;
    std::string error;
    ASSERT_TRUE(parse_shader_file(text, "tint.glsl", s, error)) << error;
    EXPECT_EQ(s.name, "tint.glsl");
    EXPECT_EQ(s.vertex, "uniform vec4 u_color;\n\n#line 4\nvoid main() {}\n");
    EXPECT_EQ(s.fragment,
              "uniform vec4 u_color;\n\n#line 6\nout vec4 o;\nvoid main() { o = u_color; }\n");
}

// Where a line is to blame, the message must give file and line, as in s.glsl:4: for the repeated
// stage. A missing stage has no line, so there only its name is looked for. A #version of the
// file's own is refused because compose_shader writes that line.
TEST(ShaderFile, RefusesFilesThatCannotBeSplit) {
    struct Case {
        const char* what;
        const char* text;
        const char* error_has;
    };
    const Case cases[] = {
        {"no fragment stage", "#pragma stage vertex\nvoid main() {}\n", "fragment"},
        {"no vertex stage", "#pragma stage fragment\nvoid main() {}\n", "vertex"},
        {"stage twice",
         "#pragma stage vertex\n\n#pragma stage fragment\n#pragma stage vertex\n", "s.glsl:4:"},
        {"unknown stage", "#pragma stage vertex\n#pragma stage geometry\n", "s.glsl:2:"},
        {"stage without name", "#pragma stage\n", "s.glsl:1:"},
        {"own version", "#version 330 core\n#pragma stage vertex\n#pragma stage fragment\n",
         "s.glsl:1:"},
    };
    for (const Case& c : cases) {
        ShaderSource s;
        std::string error;
        EXPECT_FALSE(parse_shader_file(c.text, "s.glsl", s, error)) << c.what;
        EXPECT_NE(error.find(c.error_has), std::string::npos) << c.what << ": " << error;
    }
}

// A capture line lists vertex outputs, several to a line, and they are kept in the order written.
TEST(ShaderFile, CapturedOutputsAreNamedInTheVertexStage) {
    ShaderSource s;
    std::string error;
    ASSERT_TRUE(parse_shader_file("#pragma stage vertex\n#pragma capture v_position v_normal\nout vec3 v_position;\n"
                                  "#pragma stage fragment\nvoid main() {}\n",
                                  "skin.glsl", s, error))
        << error;
    EXPECT_EQ(s.capture, (std::vector<std::string>{"v_position", "v_normal"}));
    // The line goes, its number stays: the output's declaration is still line 3.
    EXPECT_EQ(s.vertex, "#line 2\n\nout vec3 v_position;\n");
    // Fragment outputs cannot be captured.
    EXPECT_FALSE(parse_shader_file("#pragma stage vertex\n#pragma stage fragment\n#pragma capture o\n", "s.glsl", s, error));
    EXPECT_NE(error.find("s.glsl:3:"), std::string::npos) << error;
}

TEST(ShaderFile, OtherPragmasStayInTheStage) {
    ShaderSource s;
    std::string error;
    ASSERT_TRUE(parse_shader_file("#pragma stage vertex\n#pragma optimize(off)\n"
                                  "#pragma stage fragment\n",
                                  "p.glsl", s, error))
        << error;
    EXPECT_EQ(s.vertex, "#line 2\n#pragma optimize(off)\n");
}

// The directory macro is joined to the path as neighbouring string literals, so it has to be a
// literal itself. The name kept for messages is the file name without its directories.
TEST(ShaderFile, LoadsFromTheResourceTreeAndReportsAMissingFile) {
    ShaderSource s;
    std::string error;
    ASSERT_TRUE(load_shader_file(FELLNEST_RES_DIR "/shaders/unlit.glsl", s, error)) << error;
    EXPECT_EQ(s.name, "unlit.glsl");
    EXPECT_NE(s.vertex.find("gl_Position"), std::string::npos);
    EXPECT_NE(s.fragment.find("frag_color"), std::string::npos);

    EXPECT_FALSE(load_shader_file(FELLNEST_RES_DIR "/shaders/no_such.glsl", s, error));
    EXPECT_NE(error.find("no_such.glsl"), std::string::npos) << error;
}

}  // namespace
}  // namespace fellnest
