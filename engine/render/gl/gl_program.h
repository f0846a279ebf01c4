// Compiled shaders and linked programs, with uniforms set by name.
//
// A program that fails to compile or link does not stop the game: compile() reports the
// driver's log in `error` and hands back a fallback program that draws every surface in
// magenta, so the broken material stands out in the picture instead of vanishing.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/gl/gl_types.h"
#include "engine/render/gl/shader_source.h"

namespace fellnest {

class GlDevice;

// One compiled stage. Programs are made from these; few callers need them directly.
class GlShader {
public:
    GlShader() = default;
    // `body` gets the dialect's preamble. An empty shader with the driver's log in `error`
    // when it does not compile.
    static GlShader compile(ShaderStage stage, GlslDialect dialect, std::string_view body,
                            std::string& error);
    ~GlShader();
    GlShader(GlShader&& other) noexcept;
    GlShader& operator=(GlShader&& other) noexcept;
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    bool valid() const { return _name != 0; }
    std::uint32_t name() const { return _name; }

private:
    std::uint32_t _name = 0;
};

enum class UniformType {
    Float, Vec2, Vec3, Vec4, Int, Bool, Mat3, Mat4,
    Sampler2D, SamplerCube, Sampler2DShadow, SamplerCubeShadow,
    Other,
};

struct UniformInfo {
    std::string name;  // arrays without their "[0]"
    UniformType type = UniformType::Other;
    int array_size = 1;
};

class GlProgram {
public:
    // The names every mesh shader reads its placement from; the fallback program reads them too,
    // so it lands where the broken one would have drawn.
    static constexpr const char* MODEL = "u_model";
    static constexpr const char* VIEW_PROJECTION = "u_view_projection";

    GlProgram() = default;
    // Compiled as the device's dialect. Always a usable program: on failure the fallback, with
    // "<name>: <stage>: <driver log>" in `error` (empty on success). Only without a working
    // context at all is the result empty.
    static GlProgram compile(GlDevice& device, const ShaderSource& source, std::string& error);
    static GlProgram compile(GlDevice& device, const ShaderSource& source, GlslDialect dialect,
                             std::string& error);
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return _name != 0; }
    bool is_fallback() const { return _fallback; }
    // Whether its vertex outputs are written back into a buffer (ShaderSource::capture).
    bool captures() const { return _captures; }
    std::uint32_t name() const { return _name; }
    const std::string& source_name() const { return _source_name; }

    // Each setter makes this program the current one and returns false, setting nothing, when
    // the program has no active uniform of that name and a fitting type (so shaders may leave
    // out what they do not use). An element of an array is addressed as "u_lights[3]"; the
    // span setters fill an array from the named element on and refuse more values than fit.
    bool set(std::string_view name, float v);
    bool set(std::string_view name, double v) { return set(name, static_cast<float>(v)); }
    bool set(std::string_view name, int v);
    bool set(std::string_view name, const glm::vec2& v);
    bool set(std::string_view name, const glm::vec3& v);
    bool set(std::string_view name, const glm::vec4& v);
    bool set(std::string_view name, const glm::mat3& v);
    bool set(std::string_view name, const glm::mat4& v);
    bool set(std::string_view name, std::span<const float> v);
    bool set(std::string_view name, std::span<const int> v);
    bool set(std::string_view name, std::span<const glm::vec2> v);
    bool set(std::string_view name, std::span<const glm::vec3> v);
    bool set(std::string_view name, std::span<const glm::vec4> v);
    bool set(std::string_view name, std::span<const glm::mat4> v);

    // Every sampler starts on a texture unit of its own, in the order the driver lists them
    // (two samplers of different kinds on one unit would make every draw fail). The unit a
    // sampler reads, or -1 when the program has no such sampler. Units run from 0 to
    // GlState::UPLOAD_UNIT - 1.
    int sampler_unit(std::string_view name) const;
    bool set_sampler(std::string_view name, int unit);

    // Connects a uniform block to a binding point, where GlDevice::bind_uniform_buffer puts a
    // buffer. False when the program has no such block.
    bool bind_block(std::string_view block, int binding);
    // The block's size in bytes as the driver lays it out (std140 for `layout(std140)`), or -1.
    int block_size(std::string_view block) const;

    // The GL location of a uniform, -1 when there is none.
    int location(std::string_view name);
    bool has_uniform(std::string_view name) { return location(name) >= 0; }
    // The active uniforms outside blocks, sorted by name: what a shader material can set.
    const std::vector<UniformInfo>& uniforms() const { return _infos; }

private:
    struct Uniform {
        int location = -1;
        UniformType type = UniformType::Other;
        int size = 1;  // elements from this one to the end of its array
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    static GlProgram link(GlDevice& device, const ShaderSource& source, GlslDialect dialect,
                          std::string& error);
    void read_uniforms();
    const Uniform* find(std::string_view name);
    // The location to set `count` values of `want` at, with this program current; -1 if none.
    int prepare(std::string_view name, UniformType want, int count);
    void release();

    GlDevice* _device = nullptr;
    std::uint32_t _name = 0;
    bool _fallback = false;
    bool _captures = false;
    std::string _source_name;
    std::unordered_map<std::string, Uniform, NameHash, std::equal_to<>> _uniforms;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> _sampler_units;
    std::vector<UniformInfo> _infos;
};

}  // namespace fellnest
