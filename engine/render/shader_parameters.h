// Named values handed to a shader: a shader material's own parameters, and the per-instance
// parameters of a mesh instance that every pass of that instance reads.
//
// A value is one of a few kinds the shader files declare: a number, a whole number, a flag, a
// vector, a colour (sRGB-encoded RGBA, converted to linear light on upload, unlike a vec4) or a
// texture path in the resource tree. Setting a name that is already there replaces its value in
// place and allocates nothing (a texture path may need room for a longer text), so values that
// change every frame are cheap to write.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace fellnest {

struct ShaderColor {
    glm::vec4 rgba{1.0f, 1.0f, 1.0f, 1.0f};
    bool operator==(const ShaderColor&) const = default;
};

struct ShaderTexture {
    std::string path;  // "assets/props/rug.png"; empty for none
    bool operator==(const ShaderTexture&) const = default;
};

using ShaderValue = std::variant<float, int, bool, glm::vec2, glm::vec3, glm::vec4, ShaderColor, ShaderTexture>;

class ShaderParameters {
public:
    using Entry = std::pair<std::string, ShaderValue>;

    // Adds the name, or replaces its value (of any kind) when it is there.
    void set(std::string_view name, ShaderValue value);
    // Reals written as double literals become float numbers (a variant would refuse them).
    template <class T>
        requires std::is_floating_point_v<T>
    void set(std::string_view name, T value) {
        set(name, ShaderValue(static_cast<float>(value)));
    }
    // nullptr when the name is not set.
    const ShaderValue* find(std::string_view name) const;
    // The value when it is set and of kind T, else nullptr: get<float>("shell_index") is null
    // for an int.
    template <class T>
    const T* get(std::string_view name) const {
        const ShaderValue* v = find(name);
        return v != nullptr ? std::get_if<T>(v) : nullptr;
    }
    bool remove(std::string_view name);
    void clear() { _entries.clear(); }

    // In the order the names were first set.
    std::span<const Entry> entries() const { return _entries; }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    bool operator==(const ShaderParameters&) const = default;

private:
    std::vector<Entry> _entries;
};

}  // namespace fellnest
