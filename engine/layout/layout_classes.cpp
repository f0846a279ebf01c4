/*
 * Keeps node factories by name in an ordered map, which is what makes names() come out sorted.
 */
#include "engine/layout/layout_classes.h"

#include <utility>

namespace fellnest {

void LayoutClasses::add(std::string_view name, Factory factory) {
    _factories.insert_or_assign(std::string(name), std::move(factory));
}

const LayoutClasses::Factory* LayoutClasses::find(std::string_view name) const {
    auto it = _factories.find(name);
    // An empty factory counts as not registered, so a caller can invoke whatever non-null pointer
    // it gets.
    return it != _factories.end() && it->second ? &it->second : nullptr;
}

std::vector<std::string> LayoutClasses::names() const {
    std::vector<std::string> out;
    out.reserve(_factories.size());
    for (const auto& [name, factory] : _factories) out.push_back(name);
    return out;
}

}  // namespace fellnest
