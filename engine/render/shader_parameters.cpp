#include "engine/render/shader_parameters.h"

#include <algorithm>

namespace fellnest {

void ShaderParameters::set(std::string_view name, ShaderValue value) {
    for (Entry& e : _entries) {
        if (e.first == name) {
            e.second = std::move(value);
            return;
        }
    }
    _entries.emplace_back(std::string(name), std::move(value));
}

const ShaderValue* ShaderParameters::find(std::string_view name) const {
    // A handful of names per material or instance: a linear search beats any map here.
    for (const Entry& e : _entries) {
        if (e.first == name) return &e.second;
    }
    return nullptr;
}

bool ShaderParameters::remove(std::string_view name) {
    const auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == name; });
    if (it == _entries.end()) return false;
    _entries.erase(it);
    return true;
}

}  // namespace fellnest
