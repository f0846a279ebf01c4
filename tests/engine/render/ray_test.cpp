/*
 * Checks where a ray first meets a plane, an axis-aligned box, a box under a transform and a
 * sphere. Each test runs a table of HitCase rows through its intersect function and hands the
 * result to expect_hit, which compares distances from the ray's origin and takes an empty optional
 * as a miss.
 */
#include "engine/render/ray.h"

#include <gtest/gtest.h>

#include <numbers>
#include <optional>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

namespace fellnest {
namespace {

// Normalising lets a case write its direction as a plain offset while distances stay in scene
// units: {0, -3, -4} has length 5, so a ray from height 3 reaches the floor at distance 5.
Ray ray(glm::vec3 origin, glm::vec3 toward) { return {origin, glm::normalize(toward)}; }

struct HitCase {
    const char* what;
    Ray ray;
    std::optional<float> distance;
    // Rows without a fourth value leave the ray unlimited; with a limit of 4 the slanting floor
    // hit at 5 becomes a miss.
    float max_distance = NO_LIMIT;
};

void expect_hit(const std::optional<float>& got, const HitCase& c) {
    // A failed assertion leaves only this helper, so the caller goes on to its next row, and
    // neither optional is read below unless both hold a value.
    ASSERT_EQ(got.has_value(), c.distance.has_value()) << c.what;
    if (got) {
        EXPECT_NEAR(*got, *c.distance, 1e-4f) << c.what;
    }
}

TEST(Ray, Floor) {
    const HitCase cases[] = {
        {"straight down", ray({1, 2, 3}, {0, -1, 0}), 2.0f},
        {"slanting", ray({0, 3, 0}, {0, -3, -4}), 5.0f},
        {"from below", ray({0, -1, 0}, {0, 1, 0}), 1.0f},
        {"pointing away", ray({0, 2, 0}, {0, 1, 1}), std::nullopt},
        {"level with it", ray({0, 2, 0}, {1, 0, 0}), std::nullopt},
        {"too short", ray({0, 3, 0}, {0, -3, -4}), std::nullopt, 4.0f},
    };
    for (const HitCase& c : cases) {
        const auto p = intersect_floor(c.ray, 0.0f, c.max_distance);
        // An upward normal with offset 0 describes the same plane as a floor at height 0, so both
        // functions must agree on every row.
        expect_hit(intersect_plane(c.ray, {0, 1, 0}, 0.0f, c.max_distance), c);
        ASSERT_EQ(p.has_value(), c.distance.has_value()) << c.what;
        if (p) {
            EXPECT_EQ(p->y, 0.0f);
            EXPECT_NEAR(glm::length(*p - c.ray.origin), *c.distance, 1e-4f) << c.what;
        }
    }
    // A raised plane: a table top.
    const auto top = intersect_floor(ray({0.2f, 2, 0}, {0, -1, 0}), 0.75f);
    ASSERT_TRUE(top.has_value());
    EXPECT_EQ(*top, glm::vec3(0.2f, 0.75f, 0.0f));
}

TEST(Ray, AxisAlignedBox) {
    // The slanting row just touches this box: at distance 5 the ray has come down to y = 2 and
    // reached z = -1, the back edge of the top.
    const Aabb box = Aabb::from_corners({-1, 0, -1}, {1, 2, 1});
    const HitCase cases[] = {
        {"front face", ray({0, 1, 5}, {0, 0, -1}), 4.0f},
        {"from above at a slant", ray({0, 5, 3}, {0, -3, -4}), 5.0f},
        {"beside it", ray({2, 1, 5}, {0, 0, -1}), std::nullopt},
        {"behind the origin", ray({0, 1, 5}, {0, 0, 1}), std::nullopt},
        {"starting inside", ray({0, 1, 0}, {1, 0, 0}), 0.0f},
        {"grazing along a face", ray({1, 1, 5}, {0, 0, -1}), 4.0f},
        {"just off a face", ray({1.001f, 1, 5}, {0, 0, -1}), std::nullopt},
        {"through an edge diagonally", ray({3, 1, 3}, {-1, 0, -1}), 2.0f * std::numbers::sqrt2_v<float>},
        {"too short", ray({0, 1, 5}, {0, 0, -1}), std::nullopt, 3.9f},
    };
    for (const HitCase& c : cases) expect_hit(intersect_aabb(c.ray, box, c.max_distance), c);
    // A default box is empty and must be missed, even by a ray that runs straight through the
    // origin.
    EXPECT_FALSE(intersect_aabb(ray({0, 0, 5}, {0, 0, -1}), Aabb()).has_value());
}

TEST(Ray, TurnedAndScaledBox) {
    // A unit box stretched to 2 m along x, turned 90 degrees about y, moved to (0, 0, -5): its
    // long side now runs along z, from -6 to -4.
    const glm::mat4 m = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0, -5}),
                                               std::numbers::pi_v<float> / 2, {0, 1, 0}),
                                   {2, 1, 1});
    // Spans -0.5 to 0.5 on each axis before the transform. Across its length the turned box still
    // reaches only 0.5, so the ray at x = 0.8 passes it, while an unturned one would reach x = 1
    // and be hit.
    const Aabb unit = Aabb::from_center(glm::vec3(0), glm::vec3(1));
    const HitCase cases[] = {
        {"along its length", ray({0, 0, 0}, {0, 0, -1}), 4.0f},
        {"across it", ray({3, 0, -5.5f}, {-1, 0, 0}), 2.5f},
        {"past its short side", ray({0.8f, 0, 0}, {0, 0, -1}), std::nullopt},
    };
    for (const HitCase& c : cases) expect_hit(intersect_box(c.ray, unit, m, c.max_distance), c);
    // A scale of 0 on y leaves the matrix without an inverse, and the expected answer is a miss.
    const glm::mat4 flat = glm::scale(glm::mat4(1.0f), {1, 0, 1});
    EXPECT_FALSE(intersect_box(ray({0, 0, 5}, {0, 0, -1}), unit, flat).has_value());
}

TEST(Ray, Sphere) {
    // With radius 0.5 the near side lies at z = -2.5, and a start at z = -3.2 is 0.2 from the
    // centre, hence inside and at distance 0.
    const glm::vec3 c(0, 1, -3);
    const HitCase cases[] = {
        {"head on", ray({0, 1, 0}, {0, 0, -1}), 2.5f},
        {"beside it", ray({1, 1, 0}, {0, 0, -1}), std::nullopt},
        {"away from it", ray({0, 1, 0}, {0, 0, 1}), std::nullopt},
        {"starting inside", ray({0, 1, -3.2f}, {0, 0, 1}), 0.0f},
        {"too short", ray({0, 1, 0}, {0, 0, -1}), std::nullopt, 2.0f},
    };
    for (const HitCase& h : cases) expect_hit(intersect_sphere(h.ray, c, 0.5f, h.max_distance), h);
}

}  // namespace
}  // namespace fellnest
