// The petting hand as the game reads it: the generated model written with save_glb and read
// back with load_glb, then checked for what the hand's code relies on (fingers named to sort
// across the hand, joints at the centres of their parts' round bases, one skin) and for what a
// player sees (closed surfaces, a hand's size and build, a wrist that fades out).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "content/hand/hand_model.h"
#include "engine/render/gltf/gltf.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/mesh_walk.h"

namespace fellnest::handgen {
namespace {

struct LoadedHand {
    std::vector<std::uint8_t> bytes;
    GlbModel model;
    const Node* hand = nullptr;
};

const LoadedHand& loaded() {
    static LoadedHand h = [] {
        LoadedHand out;
        const auto made = make_pet_hand();
        std::string error;
        EXPECT_TRUE(save_glb_bytes(*made, out.bytes, error)) << error;
        out.model = load_glb_bytes(std::string_view(reinterpret_cast<const char*>(out.bytes.data()), out.bytes.size()),
                                   "pet_hand");
        EXPECT_TRUE(out.model.ok()) << out.model.error;
        if (out.model.ok()) out.hand = out.model.root->get_node(ROOT_NAME);
        return out;
    }();
    return h;
}

const Node& hand() {
    const Node* h = loaded().hand;
    if (h == nullptr) throw std::runtime_error("the hand did not read back");
    return *h;
}

const MeshInstance& part(const std::string& path) {
    const auto* mi = hand().get_node_as<MeshInstance>(path);
    if (mi == nullptr || !mi->mesh() || mi->surface_count() == 0) throw std::runtime_error("no mesh at " + path);
    return *mi;
}

const Geometry& geometry(const MeshInstance& mi) { return mi.mesh()->surface(0).geometry; }

// A part's vertices in hand space.
std::vector<glm::vec3> hand_points(const MeshInstance& mi) {
    const glm::mat4 m = transform_to(mi, &hand());
    std::vector<glm::vec3> out;
    for (const glm::vec3& p : geometry(mi).positions) out.push_back(glm::vec3(m * glm::vec4(p, 1.0f)));
    return out;
}

// Whether `p` (in the part's own space) lies inside the part's closed surface: an odd number of
// crossings along a ray.
bool inside(const MeshInstance& mi, const glm::vec3& p) {
    const Geometry& g = geometry(mi);
    const glm::vec3 dir = glm::normalize(glm::vec3(0.31f, 0.87f, 0.38f));
    int crossings = 0;
    for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
        const glm::vec3 a = g.positions[g.indices[t]];
        const glm::vec3 e1 = g.positions[g.indices[t + 1]] - a;
        const glm::vec3 e2 = g.positions[g.indices[t + 2]] - a;
        const glm::vec3 h = glm::cross(dir, e2);
        const float det = glm::dot(e1, h);
        if (std::abs(det) < 1e-14f) continue;
        const glm::vec3 s = p - a;
        const float u = glm::dot(s, h) / det;
        if (u < 0.0f || u > 1.0f) continue;
        const glm::vec3 q = glm::cross(s, e1);
        const float v = glm::dot(dir, q) / det;
        if (v < 0.0f || u + v > 1.0f) continue;
        if (glm::dot(e2, q) / det > 0.0f) ++crossings;
    }
    return crossings % 2 == 1;
}

const std::vector<std::string> FINGERS = {"Finger0Thumb", "Finger1Index", "Finger2Middle", "Finger3Ring",
                                          "Finger4Little"};

// Every part, parent before child, by path below the hand.
std::vector<std::string> part_paths() {
    std::vector<std::string> out = {std::string(PALM_NAME)};
    for (const std::string& f : FINGERS) {
        std::string path = f;
        out.push_back(path);
        for (int i = 2; i <= (f == FINGERS[0] ? 2 : 3); ++i) {
            path += "/" + std::string(PHALANX_PREFIX) + std::to_string(i);
            out.push_back(path);
        }
    }
    return out;
}

TEST(HandModel, PartsAreAPalmAndFingersOfJointsWithOneSkin) {
    std::vector<std::string> names;
    for (const auto& child : hand().children()) names.push_back(child->name());
    std::vector<std::string> expected = {std::string(PALM_NAME)};
    expected.insert(expected.end(), FINGERS.begin(), FINGERS.end());
    EXPECT_EQ(names, expected);

    int parts = 0;
    for_each_mesh_instance(hand(), Walk::All, [&](const MeshInstance& mi) {
        ++parts;
        ASSERT_EQ(mi.surface_count(), 1u) << mi.name();
        const auto* skin = dynamic_cast<const StandardMaterial*>(mi.active_material(0).get());
        ASSERT_NE(skin, nullptr) << mi.name();
        EXPECT_EQ(skin->name, SKIN_MATERIAL);
        EXPECT_TRUE(skin->vertex_color_as_albedo);
        const Geometry& g = geometry(mi);
        EXPECT_EQ(g.colors.size(), g.positions.size()) << mi.name();
        EXPECT_EQ(g.normals.size(), g.positions.size()) << mi.name();
    });
    // The thumb has two joints, the fingers three: nothing more below, nothing missing.
    EXPECT_EQ(parts, int(part_paths().size()));
    for (const std::string& path : part_paths()) EXPECT_NO_THROW(part(path)) << path;
}

TEST(HandModel, FingerNamesSortFromTheThumbAcrossToTheLittleFinger) {
    std::vector<std::string> sorted = FINGERS;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, FINGERS);
    float last_x = -std::numeric_limits<float>::infinity();
    for (const std::string& f : FINGERS) {
        EXPECT_TRUE(f.starts_with(FINGER_PREFIX));
        const float x = hand().get_node(f)->position().x;
        EXPECT_GT(x, last_x) << f << " is out of its place across the hand";
        last_x = x;
    }
}

TEST(HandModel, EveryPartIsAClosedSurface) {
    for (const std::string& path : part_paths()) {
        const Geometry& g = geometry(part(path));
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
        for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
            for (int e = 0; e < 3; ++e) {
                const std::uint32_t a = g.indices[t + std::size_t(e)];
                const std::uint32_t b = g.indices[t + std::size_t((e + 1) % 3)];
                ++edges[{std::min(a, b), std::max(a, b)}];
            }
        }
        const auto open = std::count_if(edges.begin(), edges.end(), [](const auto& e) { return e.second != 2; });
        EXPECT_EQ(open, 0) << path << " has edges that are not shared by exactly two triangles";
    }
}

TEST(HandModel, EachJointSitsInsideTheRoundBaseOfItsPartAndInsideItsParent) {
    for (const std::string& path : part_paths()) {
        if (path == PALM_NAME) continue;
        const MeshInstance& mi = part(path);
        // The joint is deep inside its own part: bending about it turns the round base in place.
        EXPECT_TRUE(inside(mi, glm::vec3(0.0f))) << path;
        float nearest = std::numeric_limits<float>::infinity();
        for (const glm::vec3& p : geometry(mi).positions) nearest = std::min(nearest, glm::length(p));
        const float half_width = 0.5f * mi.mesh()->aabb().size().x;
        EXPECT_GT(nearest, 0.8f * half_width) << path << ": the joint is not at the centre of the base";
        // ... and inside what it hangs from, so a bent joint shows no gap.
        const auto* parent = dynamic_cast<const MeshInstance*>(mi.parent());
        const MeshInstance& holder = parent != nullptr ? *parent : part(std::string(PALM_NAME));
        const glm::vec3 joint_in_holder = glm::vec3(transform_to(mi, &holder) * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_TRUE(inside(holder, joint_in_holder)) << path << " hangs outside " << holder.name();
    }
}

TEST(HandModel, StandsAHandsSizePalmDownWithTheFingersForward) {
    // The game draws the model at 0.85, a stylised hand a little larger than life.
    const std::vector<glm::vec3> palm = hand_points(part(std::string(PALM_NAME)));
    const Geometry& palm_geometry = geometry(part(std::string(PALM_NAME)));
    Aabb seen;  // where the skin is not faded out
    for (std::size_t i = 0; i < palm.size(); ++i) {
        if (palm_geometry.colors[i].a > 0.5f) seen.expand(palm[i]);
    }
    for (const std::string& path : part_paths()) {
        if (path == PALM_NAME) continue;
        for (const glm::vec3& p : hand_points(part(path))) seen.expand(p);
    }
    const glm::vec3 size = seen.size();
    EXPECT_GT(size.z, 0.22f);
    EXPECT_LT(size.z, 0.32f);
    EXPECT_GT(size.x, 0.12f);  // the thumb stands out to the side
    EXPECT_LT(size.x, 0.18f);

    // Across the four knuckles, and the palm's thickness at its middle.
    const float knuckles = hand().get_node(FINGERS[4])->position().x - hand().get_node(FINGERS[1])->position().x;
    EXPECT_GT(knuckles, 0.055f);
    EXPECT_LT(knuckles, 0.08f);
    float low = std::numeric_limits<float>::infinity(), high = -low;
    for (const glm::vec3& p : palm) {
        if (std::abs(p.x) < 0.01f && std::abs(p.z) < 0.01f) {
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
    }
    // The origin is where the palm rests: its underside, with the back of the hand above.
    EXPECT_NEAR(low, 0.0f, 0.006f);
    EXPECT_GT(high - low, 0.025f);
    EXPECT_LT(high - low, 0.045f);

    // Every finger reaches forwards (-z) from its knuckle, the four long ones to the front.
    for (const std::string& f : FINGERS) {
        const std::string tip = f + (f == FINGERS[0] ? "/Phalanx2" : "/Phalanx2/Phalanx3");
        float tip_z = std::numeric_limits<float>::infinity();
        for (const glm::vec3& p : hand_points(part(tip))) tip_z = std::min(tip_z, p.z);
        if (f != FINGERS[0]) {
            EXPECT_LT(tip_z, seen.min.z + 0.06f) << f;
        }
        EXPECT_LT(tip_z, hand().get_node(f)->position().z - 0.04f) << f;
    }
}

TEST(HandModel, TheWristFadesOutBehindTheOpaqueHand) {
    const Geometry& g = geometry(part(std::string(PALM_NAME)));
    const std::vector<glm::vec3> palm = hand_points(part(std::string(PALM_NAME)));
    float opaque_back = -std::numeric_limits<float>::infinity();
    float faded_front = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < palm.size(); ++i) {
        if (g.colors[i].a > 0.99f) opaque_back = std::max(opaque_back, palm[i].z);
        if (g.colors[i].a < 0.01f) faded_front = std::min(faded_front, palm[i].z);
    }
    ASSERT_TRUE(std::isfinite(faded_front)) << "the wrist never fades out";
    EXPECT_LT(opaque_back, faded_front);
    for (const std::string& path : part_paths()) {
        if (path == PALM_NAME) continue;
        for (const glm::vec4& c : geometry(part(path)).colors) ASSERT_GT(c.a, 0.99f) << path;
    }
}

TEST(HandModel, IsTheSameByteForByteEachTime) {
    std::vector<std::uint8_t> again;
    std::string error;
    ASSERT_TRUE(save_glb_bytes(*make_pet_hand(), again, error)) << error;
    EXPECT_TRUE(again == loaded().bytes);
}

}  // namespace
}  // namespace fellnest::handgen
