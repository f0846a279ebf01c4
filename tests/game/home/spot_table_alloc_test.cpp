// Cats read the spot table every frame; looking an entry up by its text key must not touch the
// heap.
#include <gtest/gtest.h>

#include <string_view>

#include "game/home/spot_table.h"
#include "tests/game/home/spot_flat.h"
#include "tests/support/alloc_counter.h"

namespace fellnest {
namespace {

TEST(SpotTableAllocations, LookupsByKeyAllocateNothing) {
    testing::SpotFlat flat = testing::load_spot_flat(FELLNEST_TEST_FIXTURES);
    ASSERT_EQ(flat.errors, 0) << flat.messages;
    SpotTable table;
    table.rebuild(*flat.root, "bedroom");
    table.set_daytime("evening");

    const std::string_view keys[] = {"bowl_wet_front", "tree_top", "front", "shoes", "no_such_spot"};
    const std::size_t before = testing::allocation_count();
    int found = 0;
    for (int round = 0; round < 3; ++round) {
        for (std::string_view key : keys) {
            const glm::vec3 p = table.point(key);
            found += table.has(key) ? 1 : 0;
            found += table.surface_at(p) != nullptr ? 1 : 0;
        }
        found += table.surface("cat_tree") != nullptr ? 1 : 0;
        found += table.hide_spot("under_bed") != nullptr ? 1 : 0;
        found += table.has("weather") ? 1 : 0;
        found += table.daytime() == "evening" ? 1 : 0;
        table.set_front({0.4f, 0.0f, -4.3f});
    }
    EXPECT_EQ(testing::allocation_count() - before, 0u);
    // Four of the keys exist, only tree_top lies on a surface, and no weather was written yet.
    EXPECT_EQ(found, 3 * (4 + 1 + 1 + 1 + 1));
}

}  // namespace
}  // namespace fellnest
