// The cat model and its clips as the game reads them: generated, written as glTF, read back by
// the engine's loader and measured against what the body, the animator, the touch zones and the
// fur rely on.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "content/cat/cat_clips.h"
#include "content/cat/cat_glb.h"
#include "content/cat/cat_model.h"
#include "content/cat/cat_shape.h"
#include "engine/render/animation_clip.h"
#include "engine/render/gltf/gltf.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/mesh_walk.h"
#include "engine/render/skeleton_3d.h"
#include "engine/render/skin.h"

namespace fellnest::catgen {
namespace {

// One run of the generator: the model and clips as built, next to the bytes written from them.
// Keeping both lets the tests compare the source data with what the loader reads back, and one run
// with another.
struct Generated {
    CatModel model;
    std::vector<Clip> clips;
    std::vector<std::uint8_t> model_bytes;
    std::vector<std::uint8_t> clip_bytes;
};

Generated generate() {
    Generated g;
    g.model = build_cat_model();
    // The clips are built from the model, so the model has to be finished first. The checks below
    // are EXPECT and not ASSERT because a fatal check returns without a value, which this function
    // cannot do.
    g.clips = build_cat_clips(g.model);
    std::string error;
    EXPECT_TRUE(write_cat_model(g.model, g.model_bytes, error)) << error;
    EXPECT_TRUE(write_cat_clips(g.clips, g.clip_bytes, error)) << error;
    return g;
}

// The generated cat together with what the loader made of its bytes. The two pointers are borrowed
// from the node tree under glb.root; they stay null when loading failed or no such node was found,
// so tests check them before use.
struct Loaded {
    Generated made;
    GlbModel glb;
    GlbModel anims;
    Skeleton3D* skeleton = nullptr;
    MeshInstance* body = nullptr;
};

// The view copies nothing, so the bytes must outlive it.
std::string_view as_text(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Searches depth first and tries a node before its children, so the first match in tree order
// wins. Gives null when the tree holds no node of the type.
template <class T>
T* find_node(Node& n) {
    if (auto* t = dynamic_cast<T*>(&n)) return t;
    for (const auto& c : n.children()) {
        if (T* t = find_node<T>(*c)) return t;
    }
    return nullptr;
}

// Generating the cat takes a few seconds, so the whole program shares one.
Loaded& cat() {
    // Built on the first call and shared from then on. The skeleton's pose is shared too: a clip
    // test leaves its last pose behind, so a test that depends on the pose must set it itself.
    static Loaded c = [] {
        Loaded l;
        l.made = generate();
        l.glb = load_glb_bytes(as_text(l.made.model_bytes), "brumo.glb");
        l.anims = load_glb_bytes(as_text(l.made.clip_bytes), "brumo_anims.glb");
        // The root is only dereferenced after a good load. After a failed one the error text stays
        // in the model for the tests to report.
        if (l.glb.ok()) {
            l.skeleton = find_node<Skeleton3D>(*l.glb.root);
            l.body = find_node<MeshInstance>(*l.glb.root);
        }
        return l;
    }();
    return c;
}

// Looks a surface up by its material's name. The result points into the mesh and is null when no
// surface has that material.
const Surface* surface_named(const MeshInstance& mi, std::string_view name) {
    const int i = mi.mesh()->find_surface_by_material(name);
    return i < 0 ? nullptr : &mi.mesh()->surface(std::size_t(i));
}

// The body's closed skin: everything but the eyes and the ears (which are thin open pieces).
std::vector<const Surface*> body_surfaces(const MeshInstance& mi) {
    std::vector<const Surface*> out;
    for (const char* name : {"Fur", "NoseLeather", "PawPad", "Mouth"}) {
        // A missing surface is passed over silently here, so the list may be shorter than the
        // names.
        if (const Surface* s = surface_named(mi, name)) out.push_back(s);
    }
    return out;
}

// Tells whether an ear bone carries more than half of a vertex, so skin at the ear's foot that
// belongs mostly to the head does not count. Joint numbers are compared with bone indices
// directly, which relies on the skin listing its joints in the skeleton's order.
bool on_ear(const Surface& s, std::size_t v, const Skeleton3D& sk) {
    const int ear_l = sk.find_bone("ear.L"), ear_r = sk.find_bone("ear.R");
    const auto& g = s.geometry;
    for (int k = 0; k < 4; ++k) {
        if (g.weights[v][k] > 0.5f && (g.joints[v][k] == ear_l || g.joints[v][k] == ear_r)) return true;
    }
    return false;
}

float point_triangle_distance(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    // Closest point on a triangle (Ericson, Real-Time Collision Detection 5.1.5).
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    // Both projections fall behind a, so the corner a itself is nearest. The tests for b and c
    // below work the same way, and an edge is considered only after the corners it needs are ruled
    // out.
    if (d1 <= 0 && d2 <= 0) return glm::distance(p, a);
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return glm::distance(p, b);
    const float vc = d1 * d4 - d3 * d2;
    // The point lies beyond edge ab, and d1 / (d1 - d3) is how far along it the nearest point
    // sits. With a (0,0,0), b (2,0,0), c (0,2,0) and p (1,-1,0), d1 is 2, d3 is -2 and vc is -8,
    // so the share is 0.5, the nearest point (1,0,0) and the distance 1.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return glm::distance(p, a + ab * (d1 / (d1 - d3)));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return glm::distance(p, c);
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return glm::distance(p, a + ac * (d2 / (d2 - d6)));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return glm::distance(p, b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6))));
    // No corner or edge is nearest, so the point projects into the triangle. Divided by their sum,
    // va, vb and vc become the weights of a, b and c.
    const float denom = 1.0f / (va + vb + vc);
    return glm::distance(p, a + ab * (vb * denom) + ac * (vc * denom));
}

// Crossings of a ray straight down from p through the body's surfaces: odd means inside.
int crossings_below(glm::vec3 p, const std::vector<const Surface*>& surfaces) {
    // A point between belly and back has only the belly under it, which counts 1 and is odd; a
    // point above the back has both under it, which counts 2 and is even. This works only for a
    // closed skin, so the ears' thin open pieces could upset the count under them.
    int n = 0;
    for (const Surface* s : surfaces) {
        const auto& g = s->geometry;
        for (std::size_t t = 0; t < g.indices.size(); t += 3) {
            const glm::vec3 a = g.positions[g.indices[t]], b = g.positions[g.indices[t + 1]], c = g.positions[g.indices[t + 2]];
            // Where the vertical line through p meets the triangle's plane, by barycentrics in xz.
            const float det = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
            // A triangle standing upright has no area seen from above, so the vertical line cannot
            // cross it at one point and the division below would blow up.
            if (std::abs(det) < 1e-14f) continue;
            const float u = ((p.x - a.x) * (c.z - a.z) - (c.x - a.x) * (p.z - a.z)) / det;
            const float v = ((b.x - a.x) * (p.z - a.z) - (p.x - a.x) * (b.z - a.z)) / det;
            if (u < 0 || v < 0 || u + v > 1) continue;
            // Only crossings strictly below p count, at the height interpolated from the three
            // corners.
            if (a.y + u * (b.y - a.y) + v * (c.y - a.y) < p.y) ++n;
        }
    }
    return n;
}

TEST(CatModel, LoadsBackSkinnedWithItsMaterials) {
    Loaded& c = cat();
    ASSERT_TRUE(c.glb.ok()) << c.glb.error;
    // The message is put together only when the check fails, and then the list has a first entry;
    // an empty list never reaches front().
    EXPECT_TRUE(c.glb.warnings.empty()) << c.glb.warnings.front();
    ASSERT_NE(c.skeleton, nullptr);
    ASSERT_NE(c.body, nullptr);
    EXPECT_TRUE(c.body->is_skinned());
    EXPECT_EQ(c.body->skeleton(), c.skeleton);
    // The body finds its fur and eyes by these parts of the names, each on one surface.
    int fur = 0, eye = 0;
    std::set<std::string> names;
    for (std::size_t i = 0; i < c.body->surface_count(); ++i) {
        const std::string& name = c.body->mesh()->surface_material(i)->name;
        names.insert(name);
        fur += name.find("Fur") != std::string::npos ? 1 : 0;
        eye += name.find("Eye") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(fur, 1);
    EXPECT_EQ(eye, 1);
    for (const char* own : {"NoseLeather", "InnerEar", "PawPad", "Mouth"}) EXPECT_TRUE(names.count(own)) << own;
}

TEST(CatModel, HasTheTwentyEightBonesInTheirHierarchyWithIdentityRests) {
    const Skeleton3D* sk = cat().skeleton;
    ASSERT_NE(sk, nullptr);
    const std::vector<std::pair<std::string_view, std::string_view>> bones = {
        {"root", ""},          {"pelvis", "root"},      {"spine", "pelvis"},       {"chest", "spine"},
        {"neck", "chest"},     {"head", "neck"},        {"jaw", "head"},           {"ear.L", "head"},
        {"ear.R", "head"},     {"eye.L", "head"},       {"eye.R", "head"},         {"upperarm.L", "chest"},
        {"forearm.L", "upperarm.L"}, {"paw.L", "forearm.L"}, {"upperarm.R", "chest"}, {"forearm.R", "upperarm.R"},
        {"paw.R", "forearm.R"}, {"thigh.L", "pelvis"},  {"shin.L", "thigh.L"},     {"hock.L", "shin.L"},
        {"thigh.R", "pelvis"}, {"shin.R", "thigh.R"},   {"hock.R", "shin.R"},      {"tail_1", "pelvis"},
        {"tail_2", "tail_1"},  {"tail_3", "tail_2"},    {"tail_4", "tail_3"},      {"tail_5", "tail_4"},
    };
    // Together with the names looked up below, the exact count leaves no room for an extra bone.
    EXPECT_EQ(sk->bone_count(), 28);
    for (const auto& [name, parent] : bones) {
        const int b = sk->find_bone(name);
        ASSERT_GE(b, 0) << name;
        const int p = sk->bone_parent(b);
        // The root has a negative parent index, which is turned into an empty name to match its
        // entry in the table.
        EXPECT_EQ(p < 0 ? std::string_view() : std::string_view(sk->bone_name(p)), parent) << name;
        const glm::quat r = sk->bone_rest(b).rotation;
        // A unit quaternion with w at 1 or -1 turns nothing, since q and -q stand for the same
        // rotation; hence the absolute value.
        EXPECT_NEAR(std::abs(r.w), 1.0f, 1e-6f) << name;
    }
}

TEST(CatModel, StandsOnTheFloorAtTheSizeOfACat) {
    const MeshInstance* body = cat().body;
    ASSERT_NE(body, nullptr);
    // The bounds start inside out, so the first vertex sets both of them.
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    float back = 0.0f, belly = INFINITY;
    for (const Surface* s : body_surfaces(*body)) {
        for (const glm::vec3& p : s->geometry.positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            // Only a narrow strip along the middle of the trunk is measured. There the highest
            // vertex is the back and the lowest the belly, with the legs, the head and the tail
            // kept out of it.
            if (std::abs(p.x) < 0.01f && p.z > -0.12f && p.z < 0.0f) {
                back = std::max(back, p.y);
                belly = std::min(belly, p.y);
            }
        }
    }
    EXPECT_NEAR(lo.y, 0.0f, 0.001f);               // paws on the floor
    EXPECT_NEAR(hi.z - lo.z, 0.75f, 0.03f);        // nose to tail tip
    EXPECT_GT(back, 0.26f);
    EXPECT_LT(back, 0.30f);
    EXPECT_NEAR(belly, 0.115f, 0.012f);
    EXPECT_NEAR(lo.x + hi.x, 0.0f, 0.002f);        // left and right alike
}

TEST(CatModel, TouchZonePointsLieOnTheBody) {
    const MeshInstance* body = cat().body;
    ASSERT_NE(body, nullptr);
    const std::vector<const Surface*> surfaces = body_surfaces(*body);
    // Places in the rest pose, in metres. The left limbs have positive x and the right ones mirror
    // them.
    const std::vector<std::pair<const char*, glm::vec3>> zones = {
        {"head", {0.0f, 0.33f, 0.18f}},        {"chin", {0.0f, 0.272f, 0.226f}},       {"neck", {0.0f, 0.245f, 0.105f}},
        {"chest", {0.0f, 0.205f, 0.0f}},       {"spine", {0.0f, 0.205f, -0.12f}},      {"tail_2", {0.0f, 0.235f, -0.3f}},
        {"tail_4", {0.0f, 0.218f, -0.43f}},    {"upperarm.L", {0.045f, 0.13f, 0.118f}}, {"upperarm.R", {-0.045f, 0.13f, 0.118f}},
        {"thigh.L", {0.0495f, 0.14f, -0.11f}}, {"thigh.R", {-0.0495f, 0.14f, -0.11f}},
    };
    for (const auto& [name, p] : zones) {
        float nearest = INFINITY;
        for (const Surface* s : surfaces) {
            const auto& g = s->geometry;
            for (std::size_t t = 0; t < g.indices.size(); t += 3) {
                nearest = std::min(nearest, point_triangle_distance(p, g.positions[g.indices[t]], g.positions[g.indices[t + 1]],
                                                                    g.positions[g.indices[t + 2]]));
            }
        }
        // A point may lie at any depth inside the body, but at most 2 cm outside it. The distance
        // alone would wrongly reject a point deep in the chest.
        const bool inside = crossings_below(p, surfaces) % 2 == 1;
        EXPECT_TRUE(inside || nearest < 0.02f) << name << " is " << nearest << " m off the body";
    }
}

TEST(CatModel, BodySurfaceIsClosed) {
    const Loaded& c = cat();
    ASSERT_NE(c.body, nullptr);
    // Weld the body's pieces by position (the pads and the nose share their borders with the fur)
    // and count every edge's uses: a closed skin uses each once in each direction.
    std::map<std::array<float, 3>, int> ids;
    std::map<std::pair<int, int>, int> edges;
    for (const Surface* s : body_surfaces(*c.body)) {
        const auto& g = s->geometry;
        for (std::size_t t = 0; t < g.indices.size(); t += 3) {
            // The ears are open pieces whose rims use an edge only once, so they would count as
            // holes. A triangle is judged by its first corner.
            if (on_ear(*s, g.indices[t], *c.skeleton)) continue;
            int v[3];
            for (int k = 0; k < 3; ++k) {
                const glm::vec3 p = g.positions[g.indices[t + std::size_t(k)]];
                // A position seen before returns its old number, and a new one gets the next: 0,
                // 1, 2 and so on. The match is exact to the bit, so pieces that share a border
                // must store the very same coordinates there.
                v[k] = ids.emplace(std::array<float, 3>{p.x, p.y, p.z}, int(ids.size())).first->second;
            }
            for (int k = 0; k < 3; ++k) ++edges[{v[k], v[(k + 1) % 3]}];
        }
    }
    int bad = 0;
    for (const auto& [e, n] : edges) {
        const auto back = edges.find({e.second, e.first});
        // Triangles 0,1,2 and 2,1,3 use their common edge as 1 to 2 and as 2 to 1, once each,
        // which is right. Were the second one wound 1,2,3, the edge 1 to 2 would count twice with
        // no way back, and would be bad. A hole shows up as an edge without its reverse.
        if (n != 1 || back == edges.end() || back->second != 1) ++bad;
    }
    EXPECT_EQ(bad, 0);
    // With no edges collected there would be no bad ones either, so this keeps an empty body from
    // passing.
    EXPECT_GT(edges.size(), 10000u);
}

TEST(CatModel, WeightsSumToOneOverAtMostFourBones) {
    const Loaded& c = cat();
    for (const ModelSurface& s : c.made.model.surfaces) {
        for (std::size_t v = 0; v < s.positions.size(); ++v) {
            float sum = 0.0f;
            // Collects the bones with a real share in this vertex. Slots with weight zero are left
            // out, so they may repeat a bone or hold any number.
            std::set<int> named;
            for (int k = 0; k < 4; ++k) {
                EXPECT_GE(s.weights[v][k], 0.0f);
                if (s.weights[v][k] > 0.0f) {
                    EXPECT_LT(s.joints[v][k], BONE_COUNT);
                    EXPECT_TRUE(named.insert(s.joints[v][k]).second) << "a bone named twice";
                }
                sum += s.weights[v][k];
            }
            ASSERT_NEAR(sum, 1.0f, 1e-5f) << s.material << " vertex " << v;
        }
    }
    // The file carries the same weights.
    ASSERT_NE(c.body, nullptr);
    for (const ModelSurface& s : c.made.model.surfaces) {
        const Surface* loaded = surface_named(*c.body, s.material);
        ASSERT_NE(loaded, nullptr) << s.material;
        // The loop below uses one index for both lists, so the sizes must agree before it starts.
        // It also relies on the writer and the loader keeping the vertex order.
        ASSERT_EQ(loaded->geometry.weights.size(), s.weights.size());
        // Every seventh vertex is compared: 0, 7, 14 and so on.
        for (std::size_t v = 0; v < s.weights.size(); v += 7) {
            EXPECT_LT(glm::distance(loaded->geometry.weights[v], s.weights[v]), 1e-5f);
            EXPECT_EQ(loaded->geometry.joints[v], s.joints[v]);
        }
    }
}

TEST(CatModel, SkinBlendsAcrossTheJoints) {
    const Loaded& c = cat();
    const Surface* fur = surface_named(*c.body, "Fur");
    ASSERT_NE(fur, nullptr);
    const auto& g = fur->geometry;
    // At the skin nearest each joint, the joint's bone and its parent share the vertex.
    for (const char* bone : {"forearm.L", "paw.R", "shin.L", "hock.R", "tail_2", "tail_4", "head"}) {
        const int b = c.skeleton->find_bone(bone);
        const int parent = c.skeleton->bone_parent(b);
        // The fourth column of a bone's global rest matrix is its translation, which is the place
        // of the joint.
        const glm::vec3 at = glm::vec3(c.skeleton->bone_global_rest(b)[3]);
        std::size_t nearest = 0;
        for (std::size_t v = 1; v < g.positions.size(); ++v) {
            if (glm::distance(g.positions[v], at) < glm::distance(g.positions[nearest], at)) nearest = v;
        }
        float own = 0.0f, up = 0.0f;
        // The shares are added up over the four slots, since a bone may sit in any of them. Skin
        // that followed only one side of the joint would leave the other sum at zero and crease
        // when the joint bends.
        for (int k = 0; k < 4; ++k) {
            if (g.joints[nearest][k] == b) own += g.weights[nearest][k];
            if (g.joints[nearest][k] == parent) up += g.weights[nearest][k];
        }
        EXPECT_GT(own, 0.15f) << bone;
        EXPECT_GT(up, 0.15f) << bone;
    }
}

TEST(CatModel, JawCarriesTheChinAndNotTheNose) {
    const Loaded& c = cat();
    const int jaw = c.skeleton->find_bone("jaw");
    // The share of a vertex that follows the jaw, or zero when the jaw is in none of its slots.
    auto jaw_weight = [&](const Surface& s, std::size_t v) {
        float w = 0.0f;
        for (int k = 0; k < 4; ++k) {
            if (s.geometry.joints[v][k] == jaw) w += s.geometry.weights[v][k];
        }
        return w;
    };
    const Surface* fur = surface_named(*c.body, "Fur");
    const Surface* nose = surface_named(*c.body, "NoseLeather");
    ASSERT_NE(fur, nullptr);
    ASSERT_NE(nose, nullptr);
    int chin = 0;
    for (std::size_t v = 0; v < fur->geometry.positions.size(); ++v) {
        const glm::vec3 p = fur->geometry.positions[v];
        // A thin strip at the front of the chin, below the mouth. The heights between 0.29 and
        // 0.305 are covered by neither this check nor the next, so the weights there are free to
        // change over.
        if (std::abs(p.x) < 0.006f && p.z > 0.205f && p.y < 0.29f && p.y > 0.278f) {
            EXPECT_GT(jaw_weight(*fur, v), 0.9f) << p.y << " " << p.z;
            ++chin;
        }
        if (std::abs(p.x) < 0.01f && p.z > 0.2f && p.y > 0.305f) {
            EXPECT_EQ(jaw_weight(*fur, v), 0.0f);
        }
    }
    // Without this the test would pass when no vertex falls into the strip.
    EXPECT_GT(chin, 0);
    for (std::size_t v = 0; v < nose->geometry.positions.size(); ++v) EXPECT_EQ(jaw_weight(*nose, v), 0.0f);
}

TEST(CatModel, EyesAreBallsOnTheirOwnBones) {
    const Loaded& c = cat();
    const Surface* eye = surface_named(*c.body, "Eye");
    ASSERT_NE(eye, nullptr);
    const auto& g = eye->geometry;
    ASSERT_FALSE(g.uvs.empty());
    for (const char* name : {"eye.L", "eye.R"}) {
        const int b = c.skeleton->find_bone(name);
        const glm::vec3 origin = glm::vec3(c.skeleton->bone_global_rest(b)[3]);
        int count = 0;
        for (std::size_t v = 0; v < g.positions.size(); ++v) {
            // Only the first slot is asked which eye a vertex belongs to. That is enough because
            // the check below demands the whole weight in that slot, so an eye turns as one rigid
            // ball.
            if (g.joints[v][0] != b) continue;
            ++count;
            EXPECT_EQ(g.weights[v][0], 1.0f);
            // Each eye's origin is its ball's centre, so closing it by a y scale keeps it in place.
            EXPECT_NEAR(glm::distance(g.positions[v], origin), EYE_RADIUS, 1e-4f);
            // Both sides are truth values: the left eye must lie at positive x and the right one
            // must not.
            EXPECT_EQ(g.positions[v].x > 0.0f, name == std::string_view("eye.L"));
        }
        EXPECT_GT(count, 100) << name;
    }
    // Every eye vertex belongs to one of the two.
    for (std::size_t v = 0; v < g.positions.size(); ++v) {
        // Catches vertices the loop above passed over because they belong to neither eye.
        const int j = g.joints[v][0];
        EXPECT_TRUE(j == c.skeleton->find_bone("eye.L") || j == c.skeleton->find_bone("eye.R"));
    }
}

// Whether a ray from `from` along `dir` meets any triangle of the surfaces within `reach`.
bool ray_hits(glm::vec3 from, glm::vec3 dir, float reach, const std::vector<const Surface*>& surfaces) {
    for (const Surface* s : surfaces) {
        const auto& g = s->geometry;
        for (std::size_t t = 0; t < g.indices.size(); t += 3) {
            // Möller and Trumbore.
            const glm::vec3 a = g.positions[g.indices[t]], b = g.positions[g.indices[t + 1]], c = g.positions[g.indices[t + 2]];
            const glm::vec3 e1 = b - a, e2 = c - a;
            const glm::vec3 h = glm::cross(dir, e2);
            const float det = glm::dot(e1, h);
            // The determinant is near zero when the ray runs along the triangle's plane. Its sign
            // is ignored, so triangles are hit from the front and from behind alike.
            if (std::abs(det) < 1e-14f) continue;
            const glm::vec3 s0 = from - a;
            const float u = glm::dot(s0, h) / det;
            if (u < 0.0f || u > 1.0f) continue;
            const glm::vec3 q = glm::cross(s0, e1);
            const float v = glm::dot(dir, q) / det;
            if (v < 0.0f || u + v > 1.0f) continue;
            const float d = glm::dot(e2, q) / det;
            // The distance is counted in lengths of dir, so reach is in metres only when dir has
            // length one. Hits behind the start are left out.
            if (d > 0.0f && d < reach) return true;
        }
    }
    return false;
}

TEST(CatModel, EyesLookOutOfOpeningsBetweenTheLids) {
    const Loaded& c = cat();
    const std::vector<const Surface*> face = body_surfaces(*c.body);
    for (const char* name : {"eye.L", "eye.R"}) {
        const glm::vec3 centre = glm::vec3(c.skeleton->bone_global_rest(c.skeleton->find_bone(name))[3]);
        glm::vec3 look = eye_look_direction_left();
        // The look direction is given for the left eye, and the right eye uses its mirror image.
        if (centre.x < 0.0f) look.x = -look.x;
        // Across and up span the plane at right angles to the look, so the directions below can be
        // tilted away from it towards any side.
        const glm::vec3 across = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), look));
        const glm::vec3 up = glm::cross(look, across);
        // From the ball's surface straight out: clear through the opening, and covered by the
        // lids farther round, all the way about the eye.
        for (int k = 0; k < 12; ++k) {
            // Twelve turns about the look direction, 30 degrees apart. At an angle of 0 the side
            // drops out, and all twelve give the same ray.
            const float turn = 6.2831853f * float(k) / 12.0f;
            const glm::vec3 side = across * std::cos(turn) + up * std::sin(turn);
            for (const auto& [angle, open] : {std::pair{0.0f, true}, std::pair{0.45f, true}, std::pair{0.95f, false}, std::pair{1.25f, false}}) {
                const glm::vec3 dir = look * std::cos(angle) + side * std::sin(angle);
                // The ray starts 0.1 mm off the ball and reaches 5 cm. Up to 0.45 rad, about 26
                // degrees, it must meet nothing; from 0.95 rad, about 54 degrees, it must meet a
                // lid.
                EXPECT_EQ(ray_hits(centre + dir * (EYE_RADIUS + 0.0001f), dir, 0.05f, face), !open)
                    << name << " at " << angle << " rad, turned " << turn;
            }
        }
    }
}

TEST(CatModel, FurColoursHoldTheRestPositions) {
    const Surface* fur = surface_named(*cat().body, "Fur");
    ASSERT_NE(fur, nullptr);
    const auto& g = fur->geometry;
    ASSERT_EQ(g.colors.size(), g.positions.size());
    for (std::size_t v = 0; v < g.positions.size(); ++v) {
        // Red, green and blue hold the position as a share of the rest box on each axis. A red of
        // 0.5 stands for an x halfway between REST_MIN.x and the far side.
        const glm::vec3 decoded = REST_MIN + glm::vec3(g.colors[v]) * REST_SIZE;
        ASSERT_LT(glm::distance(decoded, g.positions[v]), 2e-4f) << v;
    }
    // They are data, not a tint.
    const auto* look = dynamic_cast<const StandardMaterial*>(fur->material.get());
    ASSERT_NE(look, nullptr);
    EXPECT_FALSE(look->vertex_color_as_albedo);
}

TEST(CatModel, FurLengthInAlphaLeavesEyesNoseAndLipsBare) {
    const Loaded& c = cat();
    const Surface* fur = surface_named(*c.body, "Fur");
    const Surface* nose = surface_named(*c.body, "NoseLeather");
    const Surface* mouth = surface_named(*c.body, "Mouth");
    ASSERT_NE(fur, nullptr);
    ASSERT_NE(nose, nullptr);
    ASSERT_NE(mouth, nullptr);
    const auto& g = fur->geometry;
    ASSERT_EQ(g.colors.size(), g.positions.size());
    // Where the fur meets the leather and the inside of the mouth, it has thinned to nothing.
    std::set<std::array<float, 3>> borders;
    for (const Surface* s : {nose, mouth}) {
        // The lookup below is by exact coordinates, so a fur vertex counts as border only where it
        // shares its place with the leather or the mouth to the bit.
        for (const glm::vec3& p : s->geometry.positions) borders.insert({p.x, p.y, p.z});
    }
    int eye = 0, border = 0, back = 0;
    for (std::size_t v = 0; v < g.positions.size(); ++v) {
        const glm::vec3 p = g.positions[v];
        const float fur_share = g.colors[v].a;
        for (const char* name : {"eye.L", "eye.R"}) {
            // The closed lid inside each eye's opening, in front of the ball's centre.
            const glm::vec3 centre = glm::vec3(c.skeleton->bone_global_rest(c.skeleton->find_bone(name))[3]);
            glm::vec3 look = eye_look_direction_left();
            if (centre.x < 0.0f) look.x = -look.x;
            const glm::vec3 q = p - centre;
            // Picks fur vertices nearer to the eye's centre than the ball's surface and within 0.4
            // rad, about 23 degrees, of the look direction.
            if (glm::length(q) < EYE_RADIUS && glm::dot(glm::normalize(q), look) > std::cos(0.4f)) {
                EXPECT_LT(fur_share, 0.02f) << name << " at " << p.x << " " << p.y << " " << p.z;
                ++eye;
            }
        }
        if (borders.count({p.x, p.y, p.z})) {
            EXPECT_LT(fur_share, 0.02f) << p.x << " " << p.y << " " << p.z;
            ++border;
        }
        // High skin over the trunk, well away from face and paws, where the fur must have its full
        // length.
        if (p.y > 0.25f && std::abs(p.z) < 0.1f) {
            EXPECT_EQ(fur_share, 1.0f);
            ++back;
        }
        EXPECT_GE(fur_share, 0.0f);
        EXPECT_LE(fur_share, 1.0f);
    }
    // Each group must have been met often enough, or its checks above would have passed without
    // looking at anything.
    EXPECT_GT(eye, 10);
    EXPECT_GT(border, 20);
    EXPECT_GT(back, 50);
}

// ---- Clips ---------------------------------------------------------------------------------

const AnimationClip* clip_named(std::string_view name) {
    // Searches the shared clips; null means that there is no clip of that name.
    for (const AnimationClip& c : cat().anims.clips) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

TEST(CatClips, FourClipsWithTheirLengthsAndNoFixedBones) {
    const Loaded& c = cat();
    ASSERT_TRUE(c.anims.ok()) << c.anims.error;
    EXPECT_TRUE(c.anims.warnings.empty()) << c.anims.warnings.front();
    const std::vector<std::pair<const char*, float>> lengths = {
        {"lie_side", 2.4f}, {"roll", 116.0f / 30.0f}, {"stretch", 2.5f}, {"hind_stretch", 3.0f}};
    // With each listed name found below, the equal count means that no other clip is in the file.
    EXPECT_EQ(c.anims.clips.size(), lengths.size());
    for (const auto& [name, length] : lengths) {
        const AnimationClip* clip = clip_named(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_NEAR(clip->length, length, 1e-4f) << name;
        // Ears, eyes and jaw stay with the animator; the body moves through the pelvis.
        for (const char* fixed : {"root", "ear.L", "ear.R", "eye.L", "eye.R", "jaw"}) EXPECT_EQ(clip->track(fixed), nullptr) << name;
        const BoneTrack* pelvis = clip->track("pelvis");
        ASSERT_NE(pelvis, nullptr);
        EXPECT_TRUE(pelvis->has_position());
        EXPECT_TRUE(pelvis->has_rotation());
        for (const BoneTrack& t : clip->tracks) {
            // Only the pelvis may be shifted. The other bones only turn, so they stay attached to
            // their parents at the rest distance.
            if (t.bone != "pelvis") {
                EXPECT_FALSE(t.has_position()) << name << " " << t.bone;
            }
        }
    }
}

// Puts the loaded skeleton into a clip's pose at `time`.
void pose_at(const AnimationClip& clip, float time) {
    Skeleton3D& sk = *cat().skeleton;
    // A bone without a track in this clip is not touched by the sample, so without the reset it
    // would keep the pose of whichever clip was shown before.
    sk.reset_pose();
    ClipPose pose;
    clip.sample(time, pose);
    apply_pose(pose, sk);
}

// What the floor tests need to know of a posed body. The map holds only bones that lead at least
// one vertex, so asking it for another with at() throws and fails the test.
struct Posed {
    float lowest = INFINITY;
    std::map<std::string, float> lowest_on;  // lowest point of the vertices each bone carries most
};

// The body skinned by the engine in the skeleton's current pose.
Posed skinned_body() {
    const Loaded& c = cat();
    std::vector<glm::mat4> joints;
    // Turns the current pose into one matrix for each joint of the skin, in the body's own space.
    // It has to be called again after each change of pose.
    pose_joints(*c.body->skin(), *c.skeleton, skeleton_to_instance(*c.body, *c.skeleton), joints);
    Posed out;
    for (const Surface* s : body_surfaces(*c.body)) {
        const Geometry& g = s->geometry;
        std::vector<SkinnedVertex> v(g.vertex_count());
        skin_vertices(g, joints, v);
        for (std::size_t i = 0; i < v.size(); ++i) {
            out.lowest = std::min(out.lowest, v[i].position.y);
            // A vertex names a place in the skin's joint list, which is then turned into a bone of
            // the skeleton. The first slot is taken as the strongest, which needs the weights to
            // be stored heaviest first.
            const std::string& main = c.skeleton->bone_name(c.body->skin()->joints[g.joints[i][0]].bone);
            // The first vertex of a bone creates its entry, and later ones can only lower it.
            auto [it, fresh] = out.lowest_on.emplace(main, v[i].position.y);
            if (!fresh) it->second = std::min(it->second, v[i].position.y);
        }
    }
    return out;
}

TEST(CatClips, BodyRestsOnTheFloorThroughout) {
    for (const char* name : {"lie_side", "roll", "stretch", "hind_stretch"}) {
        const AnimationClip* clip = clip_named(name);
        ASSERT_NE(clip, nullptr) << name;
        // Ten poses a second are tested, about 25 of them for lie_side with its 2.4 seconds.
        for (float t = 0.0f; t <= clip->length; t += 0.1f) {
            pose_at(*clip, t);
            // The lowest point must stay between 3 mm under the floor and 4 mm above it. One
            // touching part is enough here; which paws touch is checked in the next test.
            const float low = skinned_body().lowest;
            EXPECT_GT(low, -0.003f) << name << " at " << t << " sinks into the floor";
            EXPECT_LT(low, 0.004f) << name << " at " << t << " floats";
        }
    }
}

TEST(CatClips, PawsTouchTheFloorWhereTheyShould) {
    struct Case {
        const char* clip;
        float time;
        std::vector<const char*> down;  // bones whose skin touches the floor
        std::vector<const char*> up;    // bones whose skin is lifted clear of it
    };
    // The hind legs take turns in hind_stretch: hock.R is off the floor at 1.1 s and hock.L at 2.6
    // s, while the other one stands.
    const std::vector<Case> cases = {
        {"stretch", 1.2f, {"paw.L", "paw.R", "hock.L", "hock.R"}, {}},
        {"hind_stretch", 1.1f, {"paw.L", "paw.R", "hock.L"}, {"hock.R"}},
        {"hind_stretch", 2.6f, {"paw.L", "paw.R", "hock.R"}, {"hock.L"}},
    };
    for (const Case& c : cases) {
        const AnimationClip* clip = clip_named(c.clip);
        ASSERT_NE(clip, nullptr);
        pose_at(*clip, c.time);
        const Posed posed = skinned_body();
        // Touching means less than 6 mm above the floor and lifted means more than 2 cm, so a paw
        // that hovers in between fails either way.
        for (const char* b : c.down) EXPECT_LT(posed.lowest_on.at(b), 0.006f) << c.clip << " " << b;
        for (const char* b : c.up) EXPECT_GT(posed.lowest_on.at(b), 0.02f) << c.clip << " " << b;
    }
}

// The pelvis's own up axis in skeleton space.
glm::vec3 pelvis_up() {
    const Skeleton3D& sk = *cat().skeleton;
    // The zero in the fourth place drops the bone's translation and leaves the direction alone.
    // Its y is then 1 for an upright cat, 0 for one on its side and -1 for one on its back.
    return glm::normalize(glm::vec3(sk.bone_global_pose(sk.find_bone("pelvis")) * glm::vec4(0, 1, 0, 0)));
}

TEST(CatClips, LiesOnItsSideAndRollsOntoItsBack) {
    const AnimationClip* lie = clip_named("lie_side");
    ASSERT_NE(lie, nullptr);
    pose_at(*lie, lie->length + 5.0f);  // held on its last pose
    // The up axis must lie within about 20 degrees of level. The absolute value accepts either
    // side.
    EXPECT_LT(std::abs(pelvis_up().y), 0.35f);
    const AnimationClip* roll = clip_named("roll");
    ASSERT_NE(roll, nullptr);
    // Frame 44 at 30 frames a second, where the seamless stretch tested below begins.
    pose_at(*roll, 44.0f / 30.0f);
    EXPECT_LT(pelvis_up().y, -0.9f);  // belly up
}

TEST(CatClips, RollLoopsSeamlesslyFromFrame44) {
    const AnimationClip* roll = clip_named("roll");
    ASSERT_NE(roll, nullptr);
    ClipPose start, end, late;
    // The stretch from frame 44 to the end at frame 116 lasts 72 frames, or 2.4 seconds. Jumping
    // from its end back to its start shows no jerk only if both poses are the same.
    roll->sample(44.0f / 30.0f, start);
    roll->sample(roll->length, end);
    roll->sample(roll->length - 1.0f / 30.0f, late);
    // The bones are compared by their place in the list, so the samples must hold the same bones
    // in the same order.
    ASSERT_EQ(start.bones.size(), end.bones.size());
    float moved = 0.0f;
    for (std::size_t i = 0; i < start.bones.size(); ++i) {
        const BoneSample& a = start.bones[i];
        const BoneSample& b = end.bones[i];
        if (a.has_rotation) {
            // The dot product of two unit quaternions is the cosine of half the angle between
            // them, so this allows about half a degree. The absolute value is there because q and
            // -q are the same turn.
            EXPECT_GT(std::abs(glm::dot(a.rotation, b.rotation)), 0.99999f) << a.bone;
        }
        if (a.has_position) {
            EXPECT_LT(glm::distance(a.position, b.position), 1e-5f) << a.bone;
        }
        // Keeps the largest turn between the last two frames; it stays at zero when no bone moves.
        if (a.has_rotation) moved = std::max(moved, 1.0f - std::abs(glm::dot(late.bones[i].rotation, b.rotation)));
    }
    EXPECT_GT(moved, 1e-6f);  // the last frames still move: it is a loop, not a hold
}

TEST(CatGenerator, WritesTheSameBytesEveryTime) {
    // A second full run, compared with the shared one byte by byte. Output that depended on
    // addresses, leftover memory or state from the first run could differ here.
    const Generated again = generate();
    // Compared inside EXPECT_TRUE so that a failure does not print the contents of both files.
    EXPECT_TRUE(again.model_bytes == cat().made.model_bytes);
    EXPECT_TRUE(again.clip_bytes == cat().made.clip_bytes);
}

}  // namespace
}  // namespace fellnest::catgen
