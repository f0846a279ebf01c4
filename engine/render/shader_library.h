// Compiled shader programs by file and variant: every material that draws with
// "shaders/standard.glsl" shares one program, and the shadow passes share the variant compiled
// with SHADOW_PASS defined.
//
// A file that is missing or does not compile is reported once and drawn with the device's
// magenta fallback, so a broken material stands out instead of taking the frame down.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/gl/gl_program.h"

namespace fellnest {

class GlDevice;

class ShaderLibrary {
public:
    // Files are read below `res_dir` ("shaders/standard.glsl"). `warn` hears of each failure.
    ShaderLibrary(GlDevice& device, std::filesystem::path res_dir,
                  std::function<void(std::string_view)> warn = nullptr);
    ShaderLibrary(const ShaderLibrary&) = delete;
    ShaderLibrary& operator=(const ShaderLibrary&) = delete;

    // The program of `path` compiled with `defines` (space-separated names, "SHADOW_PASS
    // POINT_SHADOW"), compiled on first use. The reference stays valid for the library's life.
    GlProgram& get(std::string_view path, std::string_view defines = {});
    // A shader material's program: as get(), with the fragment's linear colour `frag_color`
    // squeezed into the scene target's range afterwards (see store_scene_color in
    // standard.glsl), as every surface drawn into the scene target must be.
    GlProgram& material(std::string_view path, std::string_view defines = {});
    // True when the program at that path and variant fell back (missing, or did not compile).
    bool failed(std::string_view path, std::string_view defines = {});

private:
    GlProgram& load(std::string_view path, std::string_view defines, bool material);

    GlDevice* _device;
    std::filesystem::path _res_dir;
    std::function<void(std::string_view)> _warn;
    // Nodes stay put in a std::map, so handed-out references survive later insertions.
    std::map<std::string, GlProgram, std::less<>> _programs;
};

}  // namespace fellnest
