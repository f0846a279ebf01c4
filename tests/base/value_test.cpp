/*
 * Checks how values are read back with a default at hand, and how a Value tree is built by
 * indexing, copied and compared. The number readers tell apart a missing or mistyped value, which
 * gives the default, from a text that is not wholly a number, which gives zero.
 */
#include "base/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fellnest {
namespace {

struct RealCase {
    const char* label;
    Value stored;
    // False hands real_or a null pointer in place of the stored value.
    bool present;
    double expected;
};

TEST(ValueReaders, RealOrTakesNumbersWholeNumericTextsAndDefaultsTheRest) {
    const RealCase cases[] = {
        {"missing", Value(), false, 7.5},
        {"int", Value(3), true, 3.0},
        {"real", Value(2.25), true, 2.25},
        {"numeric text", Value("42.5"), true, 42.5},
        {"text with spaces", Value("  -3 "), true, -3.0},
        {"plus sign", Value("+4"), true, 4.0},
        {"exponent", Value("1e3"), true, 1000.0},
        {"trailing garbage reads as zero", Value("12abc"), true, 0.0},
        {"word reads as zero", Value("viel"), true, 0.0},
        {"empty text reads as zero", Value(""), true, 0.0},
        {"two signs read as zero", Value("+-1"), true, 0.0},
        {"infinity text reads as zero", Value("inf"), true, 0.0},
        {"null is mistyped", Value(nullptr), true, 7.5},
        {"bool is mistyped", Value(true), true, 7.5},
        {"list is mistyped", Value::array(), true, 7.5},
        {"dict is mistyped", Value::object(), true, 7.5},
    };
    // The default 7.5 is no case's stored number, so it cannot be mistaken for a value that was
    // read or for the zero of a bad text.
    for (const RealCase& c : cases) {
        EXPECT_DOUBLE_EQ(real_or(c.present ? &c.stored : nullptr, 7.5), c.expected) << c.label;
    }
}

TEST(ValueReaders, IntegersTruncateAndClamp) {
    Value big(1e300), small(-1e300), nan(std::nan("")), neg(-2.9), text("72.0");
    EXPECT_EQ(int_or(&big, 0), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(int_or(&small, 0), std::numeric_limits<std::int64_t>::min());
    // NaN has the right type, so it reads as 0 and not as the default 5.
    EXPECT_EQ(int_or(&nan, 5), 0);
    // Truncation goes towards zero: -2.9 gives -2, where rounding down would give -3.
    EXPECT_EQ(int_or(&neg, 0), -2);
    EXPECT_EQ(int_or(&text, 0), 72);
    EXPECT_EQ(int_or(nullptr, -1), -1);
}

TEST(ValueReaders, ContainersOfTheWrongTypeReadAsEmpty) {
    Value home = Value::object();
    home["cats"] = Value::object();
    home["toys"] = Value::array();
    home["toys"].push_back(Value("ball"));
    EXPECT_TRUE(array_of(home, "cats").empty());
    EXPECT_TRUE(dict_of(home, "toys").empty());
    EXPECT_TRUE(array_of(home, "missing").empty());
    ASSERT_EQ(array_of(home, "toys").size(), 1u);
    EXPECT_EQ(text_at(home, "owner_id", "none"), "none");
}

TEST(Value, IndexingAndComparison) {
    Value a;
    // Indexing a null value by key makes it a dict, so nested entries need no set-up.
    a["b"]["c"] = 1;
    a["list"].push_back(2.5);
    EXPECT_EQ(depth_of(a), 2);
    Value copy = a;
    EXPECT_EQ(copy, a);
    copy["b"]["c"] = 2;
    EXPECT_NE(copy, a) << "copies are deep";
    EXPECT_EQ(int_at(*a.find("b"), "c", 0), 1);
}

}  // namespace
}  // namespace fellnest
