/*
 * Reads one code point per call by classifying the lead byte, gathering six bits from each
 * continuation byte and checking the finished value; the position moves past the whole sequence
 * only when every check has passed.
 */
#include "engine/text/utf8.h"

#include <cassert>

namespace fellnest {

char32_t decode_utf8(std::string_view text, std::size_t& pos) {
    assert(pos < text.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t least = 0;  // the smallest value this length may carry; anything below is overlong
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, least = 0x10000;
    } else {
        ++pos;
        return REPLACEMENT_CHARACTER;
    }
    // Checked before the loop, so that byte() never reads past the end of the text.
    if (pos + length > text.size()) {
        ++pos;
        return REPLACEMENT_CHARACTER;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return REPLACEMENT_CHARACTER;
        }
        // The bytes E2 9C 93 build up as 0x2, 0x9C, 0x2713.
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return REPLACEMENT_CHARACTER;
    }
    pos += length;
    return cp;
}

}  // namespace fellnest
