#include "engine/text/utf8.h"

#include <gtest/gtest.h>

#include <string_view>

namespace fellnest {
namespace {

struct Case {
    std::string_view bytes;
    char32_t expected;
    std::size_t consumed;
};

TEST(Utf8, DecodesWellFormedAndReplacesMalformedOneByteAtATime) {
    const Case cases[] = {
        {"A", U'A', 1},
        {"\xC3\xA4", U'ä', 2},
        {"\xE2\x80\x9E", U'„', 3},
        {"\xF0\x9F\x90\xB1", U'\U0001F431', 4},
        {"\x80", REPLACEMENT_CHARACTER, 1},              // continuation byte alone
        {"\xC0\xAF", REPLACEMENT_CHARACTER, 1},          // overlong '/'
        {"\xE0\x80\xAF", REPLACEMENT_CHARACTER, 1},      // overlong in three bytes
        {"\xED\xA0\x80", REPLACEMENT_CHARACTER, 1},      // surrogate half
        {"\xF4\x90\x80\x80", REPLACEMENT_CHARACTER, 1},  // past U+10FFFF
        {"\xE2\x80", REPLACEMENT_CHARACTER, 1},          // cut short by the end of the text
        {"\xC3(", REPLACEMENT_CHARACTER, 1},             // cut short by a plain byte
        {"\xFF", REPLACEMENT_CHARACTER, 1},
    };
    for (const Case& c : cases) {
        std::size_t pos = 0;
        EXPECT_EQ(decode_utf8(c.bytes, pos), c.expected) << ::testing::PrintToString(c.bytes);
        EXPECT_EQ(pos, c.consumed) << ::testing::PrintToString(c.bytes);
    }
}

}  // namespace
}  // namespace fellnest
