/*
 * Splits a single shader file into vertex and fragment sources and supplies the preamble each
 * dialect needs. Loading reads the whole file and hands it to the parser, which walks it line by
 * line, sorting text into a shared part and two stages. The parsed sources carry no `#version`;
 * composing puts the preamble in front of such a body. `#line` directives in both steps keep
 * compiler messages pointing at lines of the original file.
 */
#include "engine/render/gl/shader_source.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace fellnest {

std::string shader_preamble(GlslDialect dialect) {
    if (dialect == GlslDialect::Desktop330) return "#version 330 core\n#line 1\n";
    // ES gives fragment shaders no default float precision and no shader stage one for the
    // shadow, 3D and array samplers; highp everywhere keeps uniforms shared by both stages
    // identical, which ES requires to link them.
    return "#version 300 es\n"
           "#define FELLNEST_ES 1\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n"
           "precision highp samplerCube;\n"
           "precision highp sampler3D;\n"
           "precision highp sampler2DArray;\n"
           "precision highp sampler2DShadow;\n"
           "precision highp samplerCubeShadow;\n"
           "precision highp sampler2DArrayShadow;\n"
           "precision highp isampler2D;\n"
           "precision highp usampler2D;\n"
           "#line 1\n";
}

std::string compose_shader(GlslDialect dialect, std::string_view body) {
    std::string text = shader_preamble(dialect);
    text += body;
    return text;
}

namespace {

// The words of a preprocessor line ("#pragma stage vertex" -> pragma, stage, vertex); empty
// for any other line.
std::vector<std::string_view> directive_words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos || line[i] != '#') return words;
    ++i;
    while (true) {
        i = line.find_first_not_of(" \t\r\n", i);
        if (i == std::string_view::npos) break;
        const std::size_t end = line.find_first_of(" \t\r\n", i);
        words.push_back(line.substr(i, end == std::string_view::npos ? end : end - i));
        if (end == std::string_view::npos) break;
        i = end;
    }
    return words;
}

}  // namespace

// Needs both stages exactly once, in either order. Use `out` only after a true result: the capture
// list is filled during the walk, the sources only at the end.
bool parse_shader_file(std::string_view text, std::string_view name, ShaderSource& out,
                       std::string& error) {
    out.capture.clear();
    std::string common;
    std::string stages[2];
    int marker_line[2] = {0, 0};
    int current = -1;  // -1: the shared part
    int line_no = 0;
    const std::string where = std::string(name) + ":";
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // The newline stays part of the line, so copied lines keep the file's own endings.
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(pos, end - pos);
        pos = end;
        ++line_no;

        const auto words = directive_words(line);
        if (!words.empty() && words[0] == "version") {
            error = where + std::to_string(line_no) +
                    ": #version gehört nicht in die Datei, der Vorspann setzt es";
            return false;
        }
        if (words.size() >= 2 && words[0] == "pragma" && words[1] == "stage") {
            int stage = -1;
            if (words.size() == 3 && words[2] == "vertex") stage = 0;
            if (words.size() == 3 && words[2] == "fragment") stage = 1;
            if (stage < 0) {
                error = where + std::to_string(line_no) +
                        ": unbekannte Stufe (erlaubt: vertex, fragment)";
                return false;
            }
            if (marker_line[stage] != 0) {
                error = where + std::to_string(line_no) + ": Stufe " + std::string(words[2]) +
                        " doppelt (zuerst in Zeile " + std::to_string(marker_line[stage]) + ")";
                return false;
            }
            marker_line[stage] = line_no;
            current = stage;
            // The marker line goes into no part, which is why the stage text begins at the line
            // after it.
            continue;
        }
        std::string& into = current < 0 ? common : stages[current];
        if (words.size() >= 2 && words[0] == "pragma" && words[1] == "capture") {
            // Captured outputs come from the vertex stage, so the directive is accepted in the
            // shared part or the vertex stage, with at least one name after it.
            if (current == 1 || words.size() < 3) {
                error = where + std::to_string(line_no) + ": #pragma capture nennt Ausgaben der Vertex-Stufe";
                return false;
            }
            for (std::size_t w = 2; w < words.size(); ++w) out.capture.emplace_back(words[w]);
            into += '\n';  // keeps the line count
            continue;
        }
        into += line;
        // Only the last line of a file can lack its newline; adding it makes every part end in a
        // complete line.
        if (line.empty() || line.back() != '\n') into += '\n';
    }
    static const char* stage_names[2] = {"vertex", "fragment"};
    for (int s = 0; s < 2; ++s) {
        if (marker_line[s] == 0) {
            error = where + " keine Stufe " + stage_names[s] + " (#pragma stage " +
                    stage_names[s] + ")";
            return false;
        }
    }
    out.name = std::string(name);
    // The shared part starts at line 1, where the preamble's #line leaves the count; each stage
    // continues the count after its marker.
    out.vertex = common + "#line " + std::to_string(marker_line[0] + 1) + "\n" + stages[0];
    out.fragment = common + "#line " + std::to_string(marker_line[1] + 1) + "\n" + stages[1];
    return true;
}

bool load_shader_file(const std::filesystem::path& path, ShaderSource& out, std::string& error) {
    // Binary mode passes the bytes through unchanged; carriage returns do no harm, since
    // directive_words() treats them as whitespace.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Shader-Datei nicht lesbar: " + path.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "Shader-Datei nicht lesbar: " + path.string();
        return false;
    }
    // Only the file name, without its directory, prefixes parse errors and becomes the source's
    // name. An empty file fails here with the missing vertex stage as the reason.
    return parse_shader_file(text.str(), path.filename().string(), out, error);
}

}  // namespace fellnest
