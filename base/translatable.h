// Marks a German text that is translated later, where it is shown, rather than where it is
// written: labels in constant tables, for instance. It does nothing at run time; the text
// extractor (tools/extract_texts) collects every literal inside it, so the translation check
// knows the text exists. Texts translated in a context are marked with that context as the
// second argument, which is only read by the extractor.
#pragma once

#include <string_view>

namespace fellnest {

constexpr std::string_view tr_noop(std::string_view text) { return text; }
constexpr std::string_view tr_noop(std::string_view text, std::string_view /*context*/) { return text; }

}  // namespace fellnest
