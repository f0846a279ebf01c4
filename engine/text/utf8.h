// UTF-8 reading for text that may come from anywhere (translations, cat names, save files): a
// malformed byte never stops the reader, it becomes one U+FFFD and reading goes on at the next byte.
#pragma once

#include <cstddef>
#include <string_view>

namespace fellnest {

inline constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';

// The code point that starts at text[pos]; pos moves past it. Overlong forms, surrogates, values
// past U+10FFFF and truncated sequences give REPLACEMENT_CHARACTER and consume one byte.
// Precondition: pos < text.size().
char32_t decode_utf8(std::string_view text, std::size_t& pos);

}  // namespace fellnest
