// How record code asks for a translated text without knowing the translation table.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace fellnest {

// (German text, translation context) -> text to show. An empty function shows the German text.
using TranslateFn = std::function<std::string(std::string_view text, std::string_view context)>;

inline std::string translate(const TranslateFn& tr, std::string_view text, std::string_view context = {}) {
    return tr ? tr(text, context) : std::string(text);
}

}  // namespace fellnest
