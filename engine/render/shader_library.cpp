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
    std::string key(path);
    key += '|';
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
    GlProgram program = GlProgram::compile(*_device, source, error);
    if (!error.empty() && _warn) _warn(error);
    return _programs.emplace(std::move(key), std::move(program)).first->second;
}

bool ShaderLibrary::failed(std::string_view path, std::string_view defines) {
    return get(path, defines).is_fallback();
}

}  // namespace fellnest
