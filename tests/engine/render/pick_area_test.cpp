#include "engine/render/pick_area.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/geometric.hpp>

#include "engine/scene/scene_tree.h"

namespace fellnest {
namespace {

Ray ray(glm::vec3 origin, glm::vec3 toward) { return {origin, glm::normalize(toward)}; }

void expect_vec(const glm::vec3& got, const glm::vec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST(PickArea, HitPointAndNormalOnTurnedScaledAndInsideShapes) {
    Node root("Root");
    // A box 0.4 x 0.2 x 1.0 turned a quarter about y (its long side now along x) under a
    // parent that doubles everything.
    Node& parent = root.add<Node>("Parent");
    parent.set_scale(glm::vec3(2.0f));
    parent.set_position({0.0f, 1.0f, 0.0f});
    auto& box = parent.add<PickArea>("Box", PickShape::box({0.4f, 0.2f, 1.0f}));
    box.set_rotation(glm::angleAxis(std::numbers::pi_v<float> / 2.0f, glm::vec3(0, 1, 0)));
    auto& ball = root.add<PickArea>("Ball", PickShape::sphere(0.5f));
    ball.set_position({5.0f, 0.0f, 0.0f});
    ball.set_scale({1.0f, 3.0f, 1.0f});  // counts as a sphere of radius 1.5
    auto& flat = root.add<PickArea>("Flat", PickShape::box({1.0f, 0.0f, 1.0f}));
    flat.set_position({0.0f, 0.0f, -8.0f});
    auto& point = root.add<PickArea>("Point", PickShape::sphere(0.0f));
    point.set_position({0.0f, -6.0f, 0.0f});

    struct Case {
        const char* what;
        PickArea* area;
        Ray r;
        bool hits;
        float distance;
        glm::vec3 position, normal;
    };
    const Case cases[] = {
        // Seen from above: the top face at 1 + 0.2 (half height 0.1, doubled).
        {"box from above", &box, ray({0.3f, 5.0f, 0.0f}, {0, -1, 0}), true, 3.8f, {0.3f, 1.2f, 0.0f}, {0, 1, 0}},
        // The long side lies along x after the turn: its end face at 2 x 0.5.
        {"box end after the turn", &box, ray({4.0f, 1.0f, 0.0f}, {-1, 0, 0}), true, 3.0f, {1.0f, 1.0f, 0.0f}, {1, 0, 0}},
        {"box side after the turn", &box, ray({0.0f, 1.0f, 4.0f}, {0, 0, -1}), true, 3.6f, {0.0f, 1.0f, 0.4f}, {0, 0, 1}},
        {"box missed beside it", &box, ray({0.0f, 5.0f, 0.5f}, {0, -1, 0}), false, 0, {}, {}},
        {"box from inside", &box, ray({0.0f, 1.0f, 0.0f}, {0, 0, -1}), true, 0.0f, {0.0f, 1.0f, 0.0f}, {0, 0, 1}},
        {"sphere takes the largest scale", &ball, ray({5.0f, 0.0f, 4.0f}, {0, 0, -1}), true, 2.5f, {5.0f, 0.0f, 1.5f}, {0, 0, 1}},
        {"sphere beyond the ray's length", &ball, ray({5.0f, 0.0f, 40.0f}, {0, 0, -1}), false, 0, {}, {}},
        {"a box without height", &flat, ray({0.0f, 2.0f, -8.0f}, {0, -1, 0}), false, 0, {}, {}},
        {"a sphere without radius", &point, ray({0.0f, -5.0f, 0.0f}, {0, -1, 0}), false, 0, {}, {}},
    };
    for (const Case& c : cases) {
        const auto hit = intersect_pick_area(c.r, *c.area, 20.0f);
        ASSERT_EQ(hit.has_value(), c.hits) << c.what;
        if (!hit) continue;
        EXPECT_EQ(hit->area, c.area) << c.what;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.what;
        expect_vec(hit->position, c.position, c.what);
        expect_vec(hit->normal, c.normal, c.what);
    }
}

TEST(PickArea, SquashedBoxKeepsNormalsSquareToItsFaces) {
    Node root("Root");
    // A cube sheared into a lozenge by a turned, unevenly scaled parent: the normal of the face
    // must be square to that face in the scene, not the face's local normal merely turned.
    Node& parent = root.add<Node>("Parent");
    parent.set_scale({4.0f, 1.0f, 1.0f});
    auto& box = parent.add<PickArea>("Box", PickShape::box({1.0f, 1.0f, 1.0f}));
    box.set_rotation(glm::angleAxis(std::numbers::pi_v<float> / 4.0f, glm::vec3(0, 0, 1)));
    const auto hit = intersect_pick_area(ray({0.3f, 10.0f, 0.0f}, {0, -1, 0}), box, 20.0f);
    ASSERT_TRUE(hit);
    // The upper right face of the lozenge: its edge runs from (0, 0.707) to (2.83, 0); the
    // square to it is (0.707, 2.83) normalised.
    expect_vec(hit->normal, glm::normalize(glm::vec3(0.7071f, 2.8284f, 0.0f)), "lozenge face");
}

TEST(PickArea, CastTakesTheNearestLiveAreaAndSkipsTheExcluded) {
    SceneTree tree;
    Node& root = tree.root();
    // Three boxes in a row along -z from the eye, and a second box at the first one's place.
    auto& near_a = root.add<PickArea>("NearA", PickShape::box(glm::vec3(0.2f)));
    near_a.set_position({0.0f, 0.0f, -1.0f});
    auto& near_b = root.add<PickArea>("NearB", PickShape::box(glm::vec3(0.2f)));
    near_b.set_position({0.0f, 0.0f, -1.0f});
    auto& middle = root.add<PickArea>("Middle", PickShape::box(glm::vec3(0.2f)));
    middle.set_position({0.0f, 0.0f, -2.0f});
    auto& far = root.add<PickArea>("Far", PickShape::sphere(0.1f));
    far.set_position({0.0f, 0.0f, -3.0f});
    // A node that only wears the mark is no area.
    root.add<Node>("Impostor").add_mark(PickArea::MARK);

    PickCaster caster;
    const Ray r = ray({0, 0, 0}, {0, 0, -1});
    auto first = [&](std::vector<PickArea*> excluded, float length = 20.0f) -> PickArea* {
        const auto hit = caster.cast(tree, r, length, excluded);
        return hit ? hit->area : nullptr;
    };
    EXPECT_EQ(first({}), &near_a);  // same distance: the earlier in tree order
    EXPECT_EQ(first({&near_a}), &near_b);
    EXPECT_EQ(first({&near_a, &near_b}), &middle);
    EXPECT_EQ(first({&near_a, &near_b}, 1.5f), nullptr);  // the middle one lies beyond
    near_a.enabled = false;
    middle.set_visible(false);
    EXPECT_EQ(first({&near_b}), &far);
    EXPECT_EQ(first({&near_b, &far}), nullptr);
    const auto hit = caster.cast(tree, r, 20.0f, std::vector<PickArea*>{&near_b});
    ASSERT_TRUE(hit);
    expect_vec(hit->position, {0.0f, 0.0f, -2.9f}, "sphere front");
}

}  // namespace
}  // namespace fellnest
