// Finds the German texts the game translates: every string literal handed to a translation
// call in C++ sources, with its context.
//
// Translation calls, by name (also as members, `loc.t(...)`, `_loc->t(...)`):
//   t("Text")  t("Text", "Kontext")  tr(...)  tr_noop(...)   the text, then the context
//   translate(fn, "Text", "Kontext")                          the first argument is the function
// Adjacent literals are joined, as the compiler joins them. A call whose text is no literal
// (a variable, a table field) is passed over: its texts are marked where they are written, with
// tr_noop. Comments, character literals, digit separators and raw strings are understood, so a
// quote inside them never starts a text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/translation_table.h"

namespace fellnest::extract {

struct FoundText {
    std::string text;
    std::string context;
    std::string file;
    int line = 0;  // of the text's first literal

    bool operator==(const FoundText&) const = default;
};

// `notes` receives calls that look like translations but cannot be read whole, such as a
// literal text with a context that is no literal, or a text built with '+'.
std::vector<FoundText> scan_source(std::string_view source, std::string_view file,
                                   std::vector<std::string>* notes = nullptr);

// Every .h, .hpp, .cpp and .cc file below the roots (or the roots themselves when they are
// files), in path order. Unreadable files are reported in `notes`.
std::vector<FoundText> scan_tree(const std::vector<std::filesystem::path>& roots,
                                 std::vector<std::string>* notes = nullptr);

struct CheckResult {
    std::vector<FoundText> missing;                          // no translation in the table
    std::vector<std::pair<std::string, std::string>> unused;  // (context, text) nobody passes
};

CheckResult check_texts(const std::vector<FoundText>& found, const TranslationTable& table);

}  // namespace fellnest::extract
