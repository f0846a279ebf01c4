// German texts, each with an optional context, mapped to their text in one other language.
//
// Stored as JSON, one dictionary per context, "" being the context of texts that have none:
//   { "": { "Hoch": "High" }, "Charakter": { "Ausgeglichen": "Balanced" } }
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"

namespace fellnest {

class TranslationTable {
public:
    using Texts = std::map<std::string, std::string, std::less<>>;      // German -> translation
    using Contexts = std::map<std::string, Texts, std::less<>>;         // context -> texts

    // The translation, or nullptr when the table has none.
    const std::string* find(std::string_view text, std::string_view context = {}) const;
    void add(std::string_view text, std::string_view context, std::string translation);

    const Contexts& contexts() const { return _contexts; }
    std::size_t size() const;

    // Reads the stored form. Whatever is not a non-empty text under a text key inside a context
    // dictionary is left out and described in `problems` (when given), so one slip in the file
    // costs one text, not the language.
    static TranslationTable from_value(const Value& stored, std::vector<std::string>* problems = nullptr);

private:
    Contexts _contexts;
};

}  // namespace fellnest
