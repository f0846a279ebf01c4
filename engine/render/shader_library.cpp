#include "engine/render/shader_library.h"

#include <sstream>
#include <utility>

#include "engine/render/gl/shader_source.h"

namespace fellnest {

namespace {

// "#define A 1" for each name, then the line count set back to where the stage began, so the
// driver's line numbers stay those of the file.
std::string define_lines(std::string_view defines) {
    std::string out;
    std::istringstream words{std::string(defines)};
    std::string word;
    while (words >> word) out += "#define " + word + " 1\n";
    return out;
}

}  // namespace

ShaderLibrary::ShaderLibrary(GlDevice& device, std::filesystem::path res_dir,
                             std::function<void(std::string_view)> warn)
    : _device(&device), _res_dir(std::move(res_dir)), _warn(std::move(warn)) {}

GlProgram& ShaderLibrary::get(std::string_view path, std::string_view defines) {
    return load(path, defines, false);
}

GlProgram& ShaderLibrary::material(std::string_view path, std::string_view defines) {
    return load(path, defines, true);
}

GlProgram& ShaderLibrary::load(std::string_view path, std::string_view defines, bool material) {
    std::string key(path);
    key += material ? "|material|" : "|";
    key += defines;
    auto it = _programs.find(key);
    if (it != _programs.end()) return it->second;

    ShaderSource source;
    std::string error;
    if (!load_shader_file(_res_dir / std::filesystem::path(path), source, error)) {
        // An empty source fails to compile and so yields the fallback program.
        source = ShaderSource{std::string(path), "", ""};
        if (_warn) _warn(error);
        error.clear();
    } else if (!defines.empty()) {
        const std::string lines = define_lines(defines);
        // Each stage body begins with the shared part at line 1 (see parse_shader_file).
        source.vertex = lines + "#line 1\n" + source.vertex;
        source.fragment = lines + "#line 1\n" + source.fragment;
    }
    if (material && !source.fragment.empty()) {
        // The file's main() runs under another name; ours calls it and then squeezes the light
        // it wrote, so material files stay plain GLSL that writes linear light.
        source.fragment = "#define main fellnest_material_main\n#line 1\n" + source.fragment +
                          "\n#undef main\n"
                          "void main() {\n"
                          "    fellnest_material_main();\n"
                          "    vec3 c = max(frag_color.rgb, vec3(0.0));\n"
                          "    frag_color.rgb = c / (1.0 + max(max(c.r, c.g), c.b));\n"
                          "}\n";
    }
    GlProgram program = GlProgram::compile(*_device, source, error);
    if (!error.empty() && _warn) _warn(error);
    return _programs.emplace(std::move(key), std::move(program)).first->second;
}

bool ShaderLibrary::failed(std::string_view path, std::string_view defines) {
    return get(path, defines).is_fallback();
}

}  // namespace fellnest
