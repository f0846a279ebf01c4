/*
 * Checks parse_json and to_json against each other and against exact text. Reading is tested on a
 * fixture file for the types it chooses, and on malformed or too deeply nested text for being
 * refused with a reason. Writing is tested for sorted compact output, for the shortest form of
 * reals, and for values JSON has no notation for. Much of the written text is parsed again, since
 * what is written must be readable.
 */
#include "engine/io/json.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace fellnest {
namespace {

// Text that does not parse is recorded as a failure and gives a null Value, so the test goes on
// without touching an empty optional.
Value parse_ok(std::string_view text) {
    std::string error;
    std::optional<Value> v = parse_json(text, &error);
    EXPECT_TRUE(v.has_value()) << text << ": " << error;
    return v.value_or(Value());
}

// A file that cannot be opened gives an empty string, which parse_ok then reports, as empty text
// is not valid JSON.
std::string read_fixture(const char* name) {
    std::ifstream in(std::string(FELLNEST_TEST_FIXTURES) + "/io/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Json, ReadsTrickyFileWithTheRightTypes) {
    Value v = parse_ok(read_fixture("tricky.json"));
    EXPECT_EQ(text_at(v, "name"), "Br\xc3\xbcmo \"der Kater\"");
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows: \x9fe would be one escape.
    EXPECT_EQ(text_at(v, "umlaut"), "Gr\xc3\xb6\xc3\x9f" "e");
    EXPECT_EQ(text_at(v, "emoji"), "\xf0\x9f\x90\x88");
    // Beyond int64 the number is kept as a real rather than wrapped or refused.
    ASSERT_TRUE(v.find("big")->is_real());
    // This is 2^64, a power of two, so a double holds it exactly and the comparison needs no
    // tolerance.
    EXPECT_EQ(v.find("big")->as_real(), 18446744073709551616.0);
    ASSERT_TRUE(v.find("max")->is_int());
    EXPECT_EQ(v.find("max")->as_int(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(v.find("min")->as_int(), std::numeric_limits<std::int64_t>::min());
    ASSERT_TRUE(v.find("unix")->is_real());
    EXPECT_EQ(v.find("unix")->as_real(), 1767052800.123456);
    EXPECT_TRUE(v.find("exp")->is_real());
    EXPECT_EQ(v.find("dup")->as_int(), 2);
    EXPECT_EQ(array_of(v, "list").size(), 5u);
    // Writing and reading again gives the same tree.
    EXPECT_EQ(parse_ok(to_json(v)), v);
}

TEST(Json, WritesCompactSortedText) {
    Value v = Value::object();
    v["zeta"] = 1;
    v["alpha"] = Value::Array{Value(true), Value(), Value("x")};
    v["mid"] = Value::object();
    EXPECT_EQ(to_json(v), R"({"alpha":[true,null,"x"],"mid":{},"zeta":1})");
}

struct RealCase {
    double value;
    const char* text;
    // GoogleTest finds this by argument-dependent lookup and shows the case by its text instead of
    // its raw bytes.
    friend void PrintTo(const RealCase& c, std::ostream* os) { *os << c.text; }
};

class JsonReal : public ::testing::TestWithParam<RealCase> {};

TEST_P(JsonReal, ShortestFormThatReadsBackExactly) {
    const RealCase& c = GetParam();
    std::string text = to_json(Value(c.value));
    EXPECT_EQ(text, c.text);
    Value back = parse_ok(text);
    ASSERT_TRUE(back.is_real()) << text;
    double got = back.as_real();
    // Compares the bits, because == takes -0.0 and 0.0 for equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(&c.value, &got, sizeof(double)), 0) << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonReal, ::testing::Values(
    RealCase{1767052800.123456, "1767052800.123456"},
    RealCase{0.1, "0.1"},
    RealCase{1.0, "1.0"},
    RealCase{-0.0, "-0.0"},
    RealCase{1e21, "1e+21"},
    RealCase{5e-324, "5e-324"},
    RealCase{1.7976931348623157e308, "1.7976931348623157e+308"},
    RealCase{2.0 / 3.0, "0.6666666666666666"}));

TEST(Json, NonFiniteRealsBecomeNull) {
    Value v = Value::Array{Value(std::nan("")), Value(std::numeric_limits<double>::infinity()),
                           Value(-std::numeric_limits<double>::infinity())};
    // JSON cannot express NaN or infinity, and parse_json refuses NaN, so writing them as they are
    // would make the text unreadable.
    EXPECT_EQ(to_json(v), "[null,null,null]");
}

TEST(Json, EscapesControlCharactersAndRepairsBrokenUtf8) {
    // The zero byte is added on its own because a plain literal would end there. After it come a
    // byte that is invalid in UTF-8, a valid two-byte character, and a three-byte sequence that
    // lacks its last byte.
    std::string s = std::string("a\"\\\n\x01", 5) + std::string(1, '\0') + "\xff" + "\xc3\xa4" + "\xe2\x82";
    std::string text = to_json(Value(s));
    EXPECT_EQ(text, "\"a\\\"\\\\\\n\\u0001\\u0000\xef\xbf\xbd\xc3\xa4\xef\xbf\xbd\xef\xbf\xbd\"");
    // The whole point: what we write, we can read.
    Value back = parse_ok(text);
    // Only the first six characters are compared: the broken bytes behind them came back as
    // replacement characters, three in all, one for each byte.
    EXPECT_EQ(back.as_string().substr(0, 6), std::string("a\"\\\n\x01\0", 6));
}

TEST(Json, RefusesNestingBeyondTheLimit) {
    // Brackets around nothing: nested(2) is "[[]]", which counts as depth 2.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    Value deepest = parse_ok(nested(MAX_JSON_DEPTH));
    EXPECT_EQ(depth_of(deepest), MAX_JSON_DEPTH);
    std::string error;
    EXPECT_FALSE(parse_json(nested(MAX_JSON_DEPTH + 1), &error));
    EXPECT_NE(error.find("nesting"), std::string::npos) << error;
    // Far beyond: refused quickly, without recursion running off the stack.
    EXPECT_FALSE(parse_json(std::string(2'000'000, '[')));
    EXPECT_FALSE(parse_json(std::string(1'000'000, '{').insert(1, "\"a\":")));
}

TEST(Json, RejectsMalformedTextWithAReason) {
    // Reading is stricter than writing: \xff is refused here, while to_json replaces it. 1e999 is
    // too large even for a double, unlike integers beyond int64, which are kept as reals.
    for (const char* text : {"", "{", "{\"a\":}", "[1,]", "tru", "{} x", "\"\xff\"", "NaN", "1e999", "{'a':1}"}) {
        std::string error;
        EXPECT_FALSE(parse_json(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace fellnest
