/*
 * Pins the 64-bit hashes of plain texts and of Value trees to fixed numbers, so a change in the
 * hashed bytes fails here. One list is hashed twice, as a built tree and by streaming its parts,
 * and both ways must reach the same number. The remaining checks compare hashes in pairs: equal
 * numbers must agree, while different types and nestings must differ.
 */
#include "base/hash.h"

#include <gtest/gtest.h>

#include <limits>

#include "base/value.h"

namespace fellnest {
namespace {

TEST(Hash, Fnv1a64KnownVectors) {
    EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(fnv1a64("foobar"), 0x85944171f73967e8ULL);
    // The second argument is the state to go on from, so a text hashed in two pieces ends where
    // the whole does.
    EXPECT_EQ(fnv1a64("bar", fnv1a64("foo")), fnv1a64("foobar"));
}

// Values recomputed from the byte layout in hash.h by an independent re-implementation.
TEST(Hash, CanonicalBytesArePinned) {
    struct Case {
        const char* label;
        Value value;
        std::uint64_t expected;
    };
    Value dict = Value::object();
    dict["b"] = 1;
    dict["a"] = Value::array();
    const Case cases[] = {
        {"null", Value(), 0xaf63bd4c8601b7dfULL},
        {"true", Value(true), 0x082f2307b4e88e77ULL},
        {"int -2", Value(-2), 0x84930bc343a2863cULL},
        {"empty list", Value::array(), 0x04f0d7663d895b60ULL},
        {"dict", dict, 0x1ade3aae77f945f6ULL},
        {"list of text, text, real", Value(Value::Array{"brumo", "player_1", 1700000000.0}),
         0xca344acdc6343773ULL},
    };
    for (const Case& c : cases) EXPECT_EQ(hash_value(c.value), c.expected) << c.label;
}

TEST(Hash, StreamingEqualsTheValueTree) {
    const std::uint64_t streamed =
        CanonicalHasher().begin_list(3).add_text("brumo").add_text("player_1").add_real(1700000000.0).digest();
    EXPECT_EQ(streamed, 0xca344acdc6343773ULL);
}

TEST(Hash, EqualNumbersHashAlikeAndTypesApart) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Zero and minus zero compare equal but differ in their sign bit, so hashing the raw bits
    // would split them.
    EXPECT_EQ(hash_value(Value(-0.0)), hash_value(Value(0.0)));
    EXPECT_EQ(hash_value(Value(nan)), hash_value(Value(-nan)));
    EXPECT_NE(hash_value(Value(1)), hash_value(Value(1.0)));
    EXPECT_NE(hash_value(Value("1")), hash_value(Value(1)));
    // Lengths keep neighbouring texts apart: ["ab", ""] is not ["a", "b"].
    EXPECT_NE(hash_value(Value(Value::Array{"ab", ""})), hash_value(Value(Value::Array{"a", "b"})));
    EXPECT_NE(hash_value(Value(Value::Array{Value::array()})), hash_value(Value::array()));
}

}  // namespace
}  // namespace fellnest
