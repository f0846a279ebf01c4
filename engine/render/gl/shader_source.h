// Shader text before it reaches the driver: the files in res/shaders and the preamble that makes
// one GLSL text valid both as "#version 330 core" on desktops and as "#version 300 es" on phones.
//
// A shader file holds both stages. Lines before the first marker are shared by both (uniforms,
// constants, helper functions); each stage follows its marker line:
//
//     uniform vec4 u_color;            // shared
//     #pragma stage vertex
//     in vec3 a_position;
//     void main() { ... }
//     #pragma stage fragment
//     out vec4 frag_color;
//     void main() { frag_color = u_color; }
//
// There is no #include: a shader file is complete by itself. It carries no #version either; the
// preamble sets it with default precisions (highp: shared uniforms must agree between the stages
// on ES) and defines FELLNEST_ES on phones. Line numbers in the driver's messages are those of
// the file. Vertex inputs are named as in gl_vertex_array.h (a_position, a_normal, ...).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gl/gl_types.h"

namespace fellnest {

enum class ShaderStage { Vertex, Fragment };

struct ShaderSource {
    std::string name;  // for messages: the file name, or what the code calls it
    std::string vertex;
    std::string fragment;
    // Vertex outputs written back into a buffer, interleaved in this order (GlDevice::capture),
    // for programs that compute vertices rather than draw them. A file names them on a line
    // "#pragma capture v_position v_normal" before or in its vertex stage.
    std::vector<std::string> capture = {};
};

// "#version ..." and what follows it for the dialect, ending in "#line 1".
std::string shader_preamble(GlslDialect dialect);
// The text handed to the driver: the preamble, then `body`.
std::string compose_shader(GlslDialect dialect, std::string_view body);

// Splits a shader file into its stages. False with "name:line: reason" in `error` when a stage
// is missing or doubled, a marker names no known stage, or the file sets its own #version.
bool parse_shader_file(std::string_view text, std::string_view name, ShaderSource& out,
                       std::string& error);
// Reads and splits the file; its name (without folders) names the shader.
bool load_shader_file(const std::filesystem::path& path, ShaderSource& out, std::string& error);

}  // namespace fellnest
