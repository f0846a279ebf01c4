/*
 * Tests the bounding box that the renderer's code uses: growing it from points and other boxes,
 * moving it by a matrix, and asking what it contains or touches. The empty box runs through the
 * tests as the special case, since it must stay neutral in merges and transforms and never count
 * as a hit.
 */
#include "engine/render/aabb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <glm/ext/matrix_transform.hpp>

namespace fellnest {
namespace {

// Compares axis by axis with a small tolerance, because rotations leave rounding errors; the text
// tells which case failed.
void expect_box(const Aabb& got, const glm::vec3& lo, const glm::vec3& hi, const char* what) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(got.min[i], lo[i], 1e-5f) << what << " min axis " << i;
        EXPECT_NEAR(got.max[i], hi[i], 1e-5f) << what << " max axis " << i;
    }
}

TEST(Aabb, EmptyBoxIsNotABoxAroundTheOrigin) {
    Aabb box;
    EXPECT_TRUE(box.empty());
    EXPECT_EQ(box.size(), glm::vec3(0.0f));
    EXPECT_FALSE(box.contains(glm::vec3(0.0f)));

    box.merge(Aabb());
    EXPECT_TRUE(box.empty());
    EXPECT_TRUE(box.transformed(glm::translate(glm::mat4(1.0f), {1, 2, 3})).empty());

    // The first point alone makes the box; the origin must not sneak in.
    box.expand({2.0f, 3.0f, 4.0f});
    expect_box(box, {2, 3, 4}, {2, 3, 4}, "first point");
    box.expand({1.0f, 5.0f, 4.5f});
    expect_box(box, {1, 3, 4}, {2, 5, 4.5f}, "second point");

    Aabb other;
    // Merging into an empty box must give exactly the other box, so this compares without
    // tolerance.
    other.merge(box);
    EXPECT_EQ(other, box);
}

TEST(Aabb, TransformedBoxHoldsAllEightCorners) {
    // The second argument is the full size, so the corners lie at ±0.5, ±1 and ±0.25.
    const Aabb unit = Aabb::from_center(glm::vec3(0.0f), {1.0f, 2.0f, 0.5f});
    const float r2 = std::sqrt(2.0f);
    struct Case {
        const char* what;
        glm::mat4 m;
        glm::vec3 lo, hi;
    };
    const glm::mat4 id(1.0f);
    // In the eighth turn a corner reaches (0.5 + 0.25) / r2, about 0.53, along x and z. The
    // mirrored case needs min and max sorted anew, as -2 turns the x range around.
    const Case cases[] = {
        {"moved", glm::translate(id, {3, 0, -1}), {2.5f, -1, -1.25f}, {3.5f, 1, -0.75f}},
        {"quarter turn about y swaps x and z", glm::rotate(id, std::numbers::pi_v<float> / 2, {0, 1, 0}),
         {-0.25f, -1, -0.5f}, {0.25f, 1, 0.5f}},
        // A 1 x 1 square turned by 45 degrees needs the diagonal in both directions.
        {"eighth turn about y", glm::rotate(id, std::numbers::pi_v<float> / 4, {0, 1, 0}),
         {-0.75f / r2, -1, -0.75f / r2}, {0.75f / r2, 1, 0.75f / r2}},
        {"mirrored and scaled", glm::scale(id, {-2, 1, 1}), {-1, -1, -0.25f}, {1, 1, 0.25f}},
    };
    for (const Case& c : cases) expect_box(unit.transformed(c.m), c.lo, c.hi, c.what);
}

TEST(Aabb, TouchingBoxesIntersectAndEmptyOnesNever) {
    const Aabb a = Aabb::from_corners({0, 0, 0}, {1, 1, 1});
    // The boxes share only the face x = 1, which counts as an overlap; a gap of 0.01 does not.
    EXPECT_TRUE(a.intersects(Aabb::from_corners({1, 0, 0}, {2, 1, 1})));
    EXPECT_FALSE(a.intersects(Aabb::from_corners({1.01f, 0, 0}, {2, 1, 1})));
    EXPECT_FALSE(a.intersects(Aabb()));
    EXPECT_TRUE(a.contains({1, 1, 1}));
    EXPECT_FALSE(a.contains({1, 1, 1.001f}));
}

}  // namespace
}  // namespace fellnest
