/*
 * Keeps translations in two nested ordered maps, first by context and then by German text.
 * from_value() walks a stored JSON value and passes each usable entry to add(), which find() and
 * size() then read. Both map levels compare with std::less<>, so a lookup by string_view builds no
 * temporary string.
 */
#include "game/services/translation_table.h"

namespace fellnest {

// The pointer leads into the map's own node: adding other entries leaves it valid, while adding
// the same text and context again changes the string it points to.
const std::string* TranslationTable::find(std::string_view text, std::string_view context) const {
    auto c = _contexts.find(context);
    if (c == _contexts.end()) return nullptr;
    auto t = c->second.find(text);
    return t == c->second.end() ? nullptr : &t->second;
}

void TranslationTable::add(std::string_view text, std::string_view context, std::string translation) {
    auto c = _contexts.find(context);
    if (c == _contexts.end()) c = _contexts.emplace(std::string(context), Texts()).first;
    // A repeated text in the same context replaces the earlier translation, so size() does not
    // grow.
    c->second.insert_or_assign(std::string(text), std::move(translation));
}

std::size_t TranslationTable::size() const {
    std::size_t n = 0;
    for (const auto& [context, texts] : _contexts) n += texts.size();
    return n;
}

TranslationTable TranslationTable::from_value(const Value& stored, std::vector<std::string>* problems) {
    TranslationTable table;
    auto problem = [problems](std::string text) {
        if (problems != nullptr) problems->push_back(std::move(text));
    };
    if (!stored.is_object()) {
        problem("kein JSON-Objekt");
        return table;
    }
    for (const auto& [context, texts] : stored.as_object()) {
        if (!texts.is_object()) {
            problem("Kontext \"" + context + "\" ist kein Objekt");
            continue;
        }
        for (const auto& [text, translation] : texts.as_object()) {
            if (!translation.is_string() || translation.as_string().empty()) {
                problem("\"" + text + "\" (Kontext \"" + context + "\") hat keine Übersetzung");
                continue;
            }
            table.add(text, context, translation.as_string());
        }
    }
    return table;
}

}  // namespace fellnest
