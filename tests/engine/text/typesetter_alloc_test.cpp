/*
 * Lays out, measures and shortens one label twice and compares the allocation count around the
 * second pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/alloc_counter.h"
#include "text_fixture.h"

namespace fellnest {
namespace {

using TypesetterAllocTest = testing::TextTest;

TEST_F(TypesetterAllocTest, LayingOutALabelAgainAllocatesNothing) {
    const std::string label = "Brumo – „müde“ ♥";
    TextBlock block;
    std::string cut;
    const auto run = [&] {
        typesetter.layout(label, {.size = 18, .outline = 1.5f, .wrap_width = 80.0f}, block);
        typesetter.measure(label, 18, 80.0f);
        typesetter.ellipsize(label, 18, 60.0f, cut);
    };
    // This pass may allocate; block and cut live outside the lambda so that the second pass finds
    // their capacity again.
    run();
    ASSERT_FALSE(block.quads.empty());
    const std::size_t before = testing::allocation_count();
    run();
    EXPECT_EQ(testing::allocation_count(), before);
}

}  // namespace
}  // namespace fellnest
