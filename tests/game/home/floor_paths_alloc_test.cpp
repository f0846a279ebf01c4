// Cats re-plan their walks all the time; once the buffers have grown, a path query must not
// touch the heap.
#include <gtest/gtest.h>

#include <vector>

#include "game/home/floor_paths.h"
#include "tests/game/home/apartment_floor.h"
#include "tests/support/alloc_counter.h"

namespace fellnest {
namespace {

TEST(FloorPathsAllocations, QueriesAllocateNothingOnceWarm) {
    FloorPaths paths;
    paths.setup(testing::FLAT_FLOOR, testing::FLAT_OBSTACLES, testing::FLAT_ROOMS);
    struct Query {
        glm::vec3 from, to;
    };
    const Query queries[] = {
        {{-4.6f, 0, 1.3f}, {1.2f, 0, -11.0f}},   // across the flat
        {{-1.5f, 0, 1.5f}, {0.6f, 0, -10.5f}},   // bedroom to kitchen
        {{-2.0f, 0, -4.0f}, {2.0f, 0, -5.5f}},   // in plain sight
        {{-1.95f, 0, 1.3f}, {-1.0f, 0, -1.0f}},  // out of the box's margin
        {{1.0f, 0, -1.0f}, {2.0f, 0.48f, -1.8f}}, // onto the middle of the bed
        {{-5.0f, 0, -5.0f}, {0.0f, 0, 0.0f}},    // from outside every room
    };
    std::vector<glm::vec3> route;
    for (const Query& q : queries) paths.find_path(q.from, q.to, route);

    const std::size_t before = testing::allocation_count();
    std::size_t waypoints = 0;
    for (int round = 0; round < 3; ++round) {
        for (const Query& q : queries) {
            paths.find_path(q.from, q.to, route);
            waypoints += route.size();
            waypoints += paths.is_free(paths.nearest_free(q.to)) ? 1 : 0;
        }
    }
    EXPECT_EQ(testing::allocation_count() - before, 0u);
    EXPECT_GT(waypoints, 3u * std::size(queries));
}

}  // namespace
}  // namespace fellnest
