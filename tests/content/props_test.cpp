// The flat's props as the game reads them: every maker's model written with save_glb and read
// back with load_glb, then measured against the numbers the spot table, the day cycle, the
// computer, the kitchen and the wall clock rely on.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "content/props/prop_sizes.h"
#include "content/props/props.h"
#include "engine/render/gltf/gltf.h"
#include "engine/render/mesh_walk.h"
#include "game/data/furniture_catalog.h"

namespace fellnest::props {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

// One cache entry. The model owns the node tree and `root` only points into it, so the pointer
// stays good as long as the entry does, and the entries live in a static map until the program
// ends.
struct LoadedProp {
    // Kept after reading so that the test of repeated runs can compare a second write with this
    // one.
    std::vector<std::uint8_t> bytes;
    GlbModel model;
    const Node* root = nullptr;  // the maker's top node, as read back
};

// Every prop is made, written and read once for the whole program.
const LoadedProp& loaded(std::string_view file) {
    // References handed out earlier stay valid while further props are added, because a std::map
    // never moves its elements. The transparent std::less<> lets find take the string_view without
    // building a string first.
    static std::map<std::string, LoadedProp, std::less<>> cache;
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    // The entry exists before anything can fail. A prop that fails to load therefore stays cached
    // with a null root and reports its failure once; later calls return it silently, which is why
    // the tests check `root` themselves before using it.
    LoadedProp& p = cache[std::string(file)];
    const PropMaker* maker = find_prop(file);
    if (maker == nullptr) {
        ADD_FAILURE() << "no maker for " << file;
        return p;
    }
    const auto made = maker->make();
    std::string error;
    EXPECT_TRUE(save_glb_bytes(*made, p.bytes, error)) << file << ": " << error;
    p.model = load_glb_bytes(std::string_view(reinterpret_cast<const char*>(p.bytes.data()), p.bytes.size()), file);
    EXPECT_TRUE(p.model.ok()) << file << ": " << p.model.error;
    // The loader's own root wraps what was saved, so the maker's node is its single child. With no
    // child or several, `root` stays null and the next expectation fails.
    if (p.model.ok() && p.model.root->children().size() == 1) p.root = p.model.root->children()[0].get();
    EXPECT_NE(p.root, nullptr) << file << " should read back as one top node";
    return p;
}

// Node path (below the prop's top node) -> the names of the materials its mesh shows.
void collect_parts(const Node& node, const std::string& path, std::map<std::string, std::vector<std::string>>& out) {
    // Indexing creates the entry even for a node without a mesh, so plain grouping nodes take part
    // in the comparison too. Siblings of the same name share one path, and their materials are
    // appended in child order.
    std::vector<std::string>& looks = out[path];
    if (const auto* mi = dynamic_cast<const MeshInstance*>(&node)) {
        for (std::size_t i = 0; i < mi->surface_count(); ++i) {
            const auto m = mi->active_material(i);
            // A surface without a material leaves an empty name instead of nothing, so the list
            // still has one entry per surface and a lost material shows up as a difference.
            looks.push_back(m ? m->name : "");
        }
    }
    for (const auto& child : node.children()) collect_parts(*child, path + "/" + child->name(), out);
}

// Paths start with the root's own name, so a renamed top node makes two trees unequal just as a
// renamed part does.
std::map<std::string, std::vector<std::string>> parts_of(const Node& root) {
    std::map<std::string, std::vector<std::string>> out;
    collect_parts(root, root.name(), out);
    return out;
}

// Walks with Walk::All, unlike the ray and box helpers below, so a material counts even when the
// part that carries it is hidden.
std::set<std::string> materials_of(const Node& root) {
    std::set<std::string> out;
    for_each_mesh_instance(root, Walk::All, [&](const MeshInstance& mi) {
        for (std::size_t i = 0; i < mi.surface_count(); ++i) {
            if (const auto m = mi.active_material(i)) out.insert(m->name);
        }
    });
    return out;
}

// The nearest crossing of a ray with the visible triangles below `root`, in root's frame.
std::optional<float> first_hit(const Node& root, const glm::vec3& origin, const glm::vec3& dir) {
    // Infinity stands for no hit yet: any real distance is smaller, and if it is still there at
    // the end the function returns nullopt.
    float best = std::numeric_limits<float>::infinity();
    for_each_mesh_instance(root, Walk::Visible, [&](const MeshInstance& mi) {
        if (!mi.mesh()) return;
        // Vertices are brought into the root's frame instead of the ray into each mesh's, so
        // distances from differently placed or scaled meshes can be compared directly.
        const glm::mat4 m = transform_to(mi, &root);
        for (std::size_t s = 0; s < mi.mesh()->surface_count(); ++s) {
            const Geometry& g = mi.mesh()->surface(s).geometry;
            // Written as t + 2 < size because the sizes are unsigned: size - 2 would wrap round to
            // a huge number for an empty index list. An incomplete last triple is ignored.
            for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
                const glm::vec3 a = glm::vec3(m * glm::vec4(g.positions[g.indices[t]], 1.0f));
                const glm::vec3 b = glm::vec3(m * glm::vec4(g.positions[g.indices[t + 1]], 1.0f));
                const glm::vec3 c = glm::vec3(m * glm::vec4(g.positions[g.indices[t + 2]], 1.0f));
                const glm::vec3 e1 = b - a;
                const glm::vec3 e2 = c - a;
                // The Möller-Trumbore test: it solves origin + d * dir = a + u * e1 + v * e2 for
                // d, u and v. The distance d counts in lengths of `dir`, so it is a true distance
                // only for a unit direction, which is what the callers pass.
                const glm::vec3 p = glm::cross(dir, e2);
                const float det = glm::dot(e1, p);
                // A determinant near zero means that the ray runs parallel to the triangle, or
                // that the triangle has no area, and dividing by it would be meaningless. Taking
                // the absolute value keeps triangles seen from behind, so a surface is hit from
                // either side.
                if (std::abs(det) < 1e-12f) continue;
                const glm::vec3 q = origin - a;
                const float u = glm::dot(q, p) / det;
                if (u < 0.0f || u > 1.0f) continue;
                const glm::vec3 r = glm::cross(q, e1);
                const float v = glm::dot(dir, r) / det;
                // Together with the test on u this keeps the point inside the triangle: u = 0.7
                // and v = 0.2 lies inside, while u = 0.7 and v = 0.5 lies beyond the edge opposite
                // a.
                if (v < 0.0f || u + v > 1.0f) continue;
                const float d = glm::dot(e2, r) / det;
                // Crossings behind the origin, or exactly at it, do not count. A ray must
                // therefore start clear of the surface it is meant to find.
                if (d > 0.0f && d < best) best = d;
            }
        }
    });
    if (std::isinf(best)) return std::nullopt;
    return best;
}

// The box, in the frame of `space` (root's own by default), of the surfaces below root that
// show `look`.
Aabb surfaces_box(const Node& root, std::string_view look, const Node* space = nullptr) {
    // Stays empty when no visible surface shows `look`, so callers that need the part to exist
    // check empty() before reading its centre or edges.
    Aabb box;
    for_each_mesh_instance(root, Walk::Visible, [&](const MeshInstance& mi) {
        // `space` lets a caller search only one part yet measure in the whole prop's frame, as the
        // fridge test does with its door.
        const glm::mat4 m = transform_to(mi, space ? space : &root);
        for (std::size_t s = 0; s < mi.surface_count(); ++s) {
            const auto mat = mi.active_material(s);
            if (mat && mat->name == look) box.merge(mi.mesh()->surface(s).aabb.transformed(m));
        }
    });
    return box;
}

// ---- Every prop ---------------------------------------------------------------------------------

TEST(Props, EveryMakerHasItsOwnFileName) {
    std::set<std::string_view> seen;
    // The second member of insert's result is false when the name was already there. loaded()
    // caches by file name, so two makers sharing one would be measured as a single prop.
    for (const PropMaker& p : all_props()) EXPECT_TRUE(seen.insert(p.file).second) << p.file << " is made twice";
}

TEST(Props, PartsAndMaterialsSurviveTheFile) {
    for (const PropMaker& maker : all_props()) {
        SCOPED_TRACE(std::string(maker.file));
        const auto made = maker.make();
        const LoadedProp& back = loaded(maker.file);
        // A fatal assertion leaves the whole test, not just this turn of the loop, so the props
        // after a broken one are not looked at in that run.
        ASSERT_NE(back.root, nullptr);
        EXPECT_EQ(parts_of(*back.root), parts_of(*made));
        // The streamed message is evaluated only when the expectation fails, that is when there is
        // at least one warning, so front() is never called on an empty list.
        EXPECT_TRUE(back.model.warnings.empty()) << back.model.warnings.front();
        EXPECT_FALSE(materials_of(*back.root).empty());
    }
}

TEST(Props, TwoRunsWriteTheSameBytes) {
    for (const PropMaker& maker : all_props()) {
        std::vector<std::uint8_t> again;
        std::string error;
        ASSERT_TRUE(save_glb_bytes(*maker.make(), again, error)) << maker.file << ": " << error;
        // Compares a freshly made and written prop with the cached bytes. A maker that carried
        // state from one call to the next, such as a random sequence running on, would differ
        // here. EXPECT_TRUE on the comparison keeps a failure from printing both byte vectors.
        EXPECT_TRUE(again == loaded(maker.file).bytes) << maker.file << " differs between two runs";
    }
}

TEST(Props, StandOnTheFloorHangFromTheCeilingOrLieOnTheWall) {
    for (const PropMaker& maker : all_props()) {
        SCOPED_TRACE(std::string(maker.file));
        const Node* root = loaded(maker.file).root;
        ASSERT_NE(root, nullptr);
        // Measured in the root's own frame, so the numbers are relative to the prop's origin,
        // whatever transform the root node itself has.
        const Aabb box = subtree_aabb(*root, root);
        ASSERT_FALSE(box.empty());
        switch (maker.mount) {
            case Mount::Floor:
                EXPECT_NEAR(box.min.y, 0.0f, 1e-4f);
                break;
            case Mount::Ceiling:
                // The origin of a hanging prop is the ceiling and its body goes down into negative
                // y. The top may stick out by no more than 0.0001 and hang short by no more than
                // 0.005: a top at -0.003 passes, one at -0.01 leaves a gap and fails.
                EXPECT_LE(box.max.y, 1e-4f);
                EXPECT_GE(box.max.y, -0.005f) << "a hanging lamp is fixed to the ceiling";
                break;
            case Mount::Wall:
                // The back is compared with a constant that belongs to the clock alone, so any
                // other wall prop stops the test here until it gets a check of its own.
                ASSERT_EQ(maker.file, "wall_clock") << "a new wall prop needs its back here";
                EXPECT_NEAR(box.min.z, WALL_CLOCK_BACK, 1e-4f);
                break;
        }
    }
}

// ---- Where cats stand ---------------------------------------------------------------------------

struct Top {
    std::string_view file;
    const char* what;
    // The point above which the ray is dropped, in the prop's own frame.
    float x, z;
    float height;
    float ray_from;  // where the downward ray starts: below whatever lies above the surface
};

// The start for surfaces with nothing over them. It has to stay above the tallest of these, since
// first_hit does not see what lies behind the start.
constexpr float HIGH = 4.0f;

// The lower levels of the cat tree start their ray just under the level above, otherwise it would
// stop there: the hammock's begins 0.06 below the middle platform. The sink's floor is aimed a
// little to the side of the tap's outlet, because a ray straight down over the outlet would meet
// the tap first.
const Top TOPS[] = {
    {"human_bed", "the duvet", 0.25f, 0.55f, HUMAN_BED_TOP, HIGH},
    {"human_bed", "where a cat lands on the bed", 0.5f, -0.35f, HUMAN_BED_TOP, HIGH},
    {"cat_bed", "the cushion", 0.0f, 0.0f, CAT_BED_CUSHION_TOP, HIGH},
    {"cat_tree", "the top basket", -0.08f, -0.08f, TREE_TOP, HIGH},
    {"cat_tree", "the high platform", 0.15f, 0.1f, TREE_HIGH, HIGH},
    {"cat_tree", "the middle platform", -0.12f, 0.12f, TREE_MID, TREE_TOP - 0.1f},
    {"cat_tree", "the hammock", -0.04f, 0.16f, TREE_HAMMOCK, TREE_MID - 0.06f},
    {"cat_tree", "the cave's roof", -0.12f, -0.12f, TREE_LOW, TREE_MID - 0.06f},
    {"cat_tree", "the cave's floor", -0.1f, -0.1f, TREE_CAVE_FLOOR, TREE_LOW - 0.05f},
    {"dresser", "the top", 0.3f, 0.05f, DRESSER_TOP, HIGH},
    {"bowls", "the dry bowl's floor", BOWL_DRY.x, BOWL_DRY.z, BOWL_FLOOR, HIGH},
    {"bowls", "the water", BOWL_WATER.x, BOWL_WATER.z, BOWL_WATER_LEVEL, HIGH},
    {"litter_box", "the litter", 0.02f, 0.02f, LITTER_TOP, HIGH},
    {"cardboard_box", "the floor inside", 0.0f, 0.0f, CARDBOARD_BOX_FLOOR, HIGH},
    {"jeans", "the seat of the trousers", 0.0f, 0.25f, JEANS_TOP, HIGH},
    {"sofa", "the seat", 0.35f, 0.08f, SOFA_SEAT, HIGH},
    {"coffee_table", "the top", 0.0f, 0.05f, COFFEE_TABLE_TOP, HIGH},
    {"coffee_table", "the snack bowl's place", 0.12f, 0.12f, COFFEE_TABLE_TOP, HIGH},
    {"desk", "the top", 0.3f, 0.14f, DESK_TOP, HIGH},
    {"desk", "the place before the screen", -0.02f, 0.0f, DESK_TOP, HIGH},
    {"office_chair", "the seat", 0.0f, 0.02f, CHAIR_SEAT, HIGH},
    {"office_chair", "the top of the back", 0.0f, -0.22f, CHAIR_BACK_TOP, HIGH},
    {"kitchen_counter", "the worktop", -1.12f, 0.34f, COUNTER_TOP, HIGH},
    {"kitchen_counter", "the place by the tap", -0.93f, 0.3f, COUNTER_TOP, HIGH},
    {"kitchen_counter", "the sink's floor", FAUCET_TIP.x + 0.06f, FAUCET_TIP.z + 0.04f, SINK_Y, HIGH},
    {"kitchen_table", "the top", -0.2f, 0.1f, KITCHEN_TABLE_TOP, HIGH},
    {"kitchen_chair", "the pad", 0.0f, 0.02f, KITCHEN_CHAIR_SEAT, HIGH},
    {"bathtub", "the tub's floor", 0.0f, 0.1f, TUB_FLOOR, HIGH},
    {"bathtub", "the rim a cat jumps over", TUB_INNER_HALF.x + 0.04f, 0.4f, TUB_RIM, HIGH},
    {"vanity", "the basin", 0.0f, 0.25f, BASIN_TOP, HIGH},
    {"washer", "the top", 0.0f, 0.05f, WASHER_TOP, HIGH},
    {"shower", "the roof", 0.05f, 0.05f, SHOWER_TOP, HIGH},
};

TEST(Props, CatsFindTheSurfaceWhereTheSpotTableSaysItIs) {
    for (const Top& top : TOPS) {
        SCOPED_TRACE(std::string(top.file) + ", " + top.what);
        const Node* root = loaded(top.file).root;
        ASSERT_NE(root, nullptr);
        const auto hit = first_hit(*root, {top.x, top.ray_from, top.z}, {0.0f, -1.0f, 0.0f});
        ASSERT_TRUE(hit.has_value()) << "nothing under the ray";
        // The ray points straight down with length 1, so start minus distance is the surface's
        // height: from 4.0, a hit after 3.5 means a surface at 0.5.
        EXPECT_NEAR(top.ray_from - *hit, top.height, 0.01f);
    }
}

// ---- Colour slots -------------------------------------------------------------------------------

// The model behind each piece of the furniture catalog ("" for a piece the game builds itself).
const std::map<std::string_view, std::string_view> CATALOG_MODELS = {
    {"Bowls", "bowls"},
    {"LitterBox", "litter_box"},
    {"Bed", "cat_bed"},
    {"CatTree", "cat_tree"},
    {"Box", "cardboard_box"},
    {"Laptop", "laptop"},
    {"Shoes", "shoes"},
    {"Dustpan", "dustpan"},
    {"Rug", "rug"},
    {"ToiletPaper", ""},
    {"Jeans", "jeans"},
    {"HumanBed", "human_bed"},
    {"Counter", "dresser"},
    {"Living/Sofa", "sofa"},
    {"Living/CoffeeTable", "coffee_table"},
    {"Living/Sideboard", "sideboard"},
    {"Living/Bookshelf", "bookshelf"},
    {"Living/Desk", "desk"},
    {"Living/Chair", "office_chair"},
    {"Kitchen/Table", "kitchen_table"},
    {"Kitchen/ChairA", "kitchen_chair"},
    {"Kitchen/ChairB", "kitchen_chair"},
    {"Kitchen/Fridge", "fridge"},
    {"Plant", "plant_bush"},
    {"Living/Plant", "plant_tall"},
    {"Bath/Plant", "plant_snake"},
};

TEST(Props, EveryColourSlotOfTheCatalogIsOnItsModel) {
    for (const FurnitureItem& item : FurnitureCatalog::ITEMS) {
        SCOPED_TRACE(std::string(item.id));
        const auto it = CATALOG_MODELS.find(item.id);
        // A piece added to the catalog without a line in CATALOG_MODELS fails here instead of
        // going unchecked.
        ASSERT_NE(it, CATALOG_MODELS.end()) << "which model is this piece?";
        if (it->second.empty()) continue;
        const Node* root = loaded(it->second).root;
        ASSERT_NE(root, nullptr);
        const std::set<std::string> looks = materials_of(*root);
        // Slots are matched with the model by material name alone, so renaming a material in a
        // maker breaks the slot that names it. Materials on the model that no slot mentions are
        // allowed.
        for (const ColorSlot& slot : item.colors) EXPECT_TRUE(looks.count(std::string(slot.material))) << slot.material;
    }
}

// ---- Lamps --------------------------------------------------------------------------------------

struct Shade {
    std::string_view file;
    const char* look;
    // Not read when `placed` is false; those rows leave it at zero.
    glm::vec3 centre;
    bool placed;  // whether the game puts a light or a pick box at `centre`
};

// The pendant's centre has a negative y because a ceiling prop's origin is where it is fixed, and
// its shade hangs below that.
const Shade SHADES[] = {
    {"human_bed", "LampShadeBed", BED_LAMP_SHADE, true},
    {"desk", "LampShadeDesk", DESK_LAMP_SHADE, true},
    {"floor_lamp", "LampShadeFloor", {0.0f, FLOOR_LAMP_SHADE_Y, 0.0f}, true},
    {"pendant_lamp", "LampShadeKitchen", {0.0f, -PENDANT_DROP, 0.0f}, true},
    {"ceiling_light", "LampShadeBath", {}, false},
    {"paper_lantern", "PaperLantern", {}, false},
};

TEST(Props, LampShadesGlowWhereTheLightsAre) {
    for (const Shade& s : SHADES) {
        SCOPED_TRACE(std::string(s.file) + ", " + s.look);
        const Node* root = loaded(s.file).root;
        ASSERT_NE(root, nullptr);
        // One box round all visible surfaces with this material. A second part using the same
        // material would shift the centre compared below.
        const Aabb box = surfaces_box(*root, s.look);
        ASSERT_FALSE(box.empty()) << "no shade";
        if (s.placed) {
            EXPECT_NEAR(box.center().x, s.centre.x, 0.02f);
            EXPECT_NEAR(box.center().y, s.centre.y, 0.02f);
            EXPECT_NEAR(box.center().z, s.centre.z, 0.02f);
        }
        bool glows = false;
        for_each_mesh_instance(*root, Walk::All, [&](const MeshInstance& mi) {
            for (std::size_t i = 0; i < mi.surface_count(); ++i) {
                // The cast gives null for a missing material or one of another kind, and such a
                // surface simply does not count as glowing.
                const auto* m = dynamic_cast<const StandardMaterial*>(mi.active_material(i).get());
                // Both energy and colour are needed: a positive energy with a black emission
                // colour gives no light. One glowing surface with the shade's name is enough.
                if (m && m->name == s.look && m->emission_energy > 0.0f && glm::length(m->emission) > 0.1f) glows = true;
            }
        });
        EXPECT_TRUE(glows);
    }
}

TEST(Props, TheBathroomDomeReachesItsDrop) {
    const Node* root = loaded("ceiling_light").root;
    ASSERT_NE(root, nullptr);
    // The origin is at the ceiling, so the lowest point of the dome is the drop with its sign
    // turned.
    EXPECT_NEAR(subtree_aabb(*root, root).min.y, -CEILING_LIGHT_DROP, 1e-3f);
}

// ---- Parts the game moves or looks for ----------------------------------------------------------

struct Part {
    std::string_view file;
    const char* path;
};

// Paths are taken from the prop's top node and include the nesting: CatLump has to be a child of
// Blanket, not just somewhere in the bed.
const Part PARTS[] = {
    {"bowls", "Wet/Food"},       {"bowls", "Dry/Food"},          {"bowls", "Water/Food"},
    {"human_bed", "Blanket/CatLump"}, {"dresser", "Items"},      {"desk", "Screen"},
    {"fridge", "FridgeDoor"},    {"wall_clock", "HourHand"},     {"wall_clock", "MinuteHand"},
    {"wall_clock", "SecondHand"},
};

TEST(Props, NamedPartsAreWhereTheGameLooks) {
    for (const Part& p : PARTS) {
        const Node* root = loaded(p.file).root;
        ASSERT_NE(root, nullptr);
        EXPECT_NE(root->get_node(p.path), nullptr) << p.file << ": " << p.path;
    }
}

TEST(Props, TheMonitorsPictureIsTheScreenMeshAlone) {
    const Node* desk = loaded("desk").root;
    ASSERT_NE(desk, nullptr);
    const auto* screen = dynamic_cast<const MeshInstance*>(desk->get_node("Screen"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(desk->find_children("Screen").size(), 1u) << "every mesh named Screen... shows the shop";
    const Aabb box = subtree_aabb(*screen, desk);
    EXPECT_NEAR(box.size().x, SCREEN_SIZE.x, 1e-3f);
    EXPECT_NEAR(box.size().y, SCREEN_SIZE.y, 1e-3f);
    // No depth at all: the picture is a flat rectangle facing along z.
    EXPECT_NEAR(box.size().z, 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(box.center(), SCREEN_CENTER), 0.0f, 1e-3f);
    // For unit normals, 0.99 allows a tilt of about 8 degrees from straight ahead.
    for (const glm::vec3& n : screen->mesh()->surface(0).geometry.normals) EXPECT_GT(n.z, 0.99f);
    // Nothing stands between the picture and someone sitting in front of it.
    const auto hit = first_hit(*desk, SCREEN_CENTER + glm::vec3(0.1f, 0.05f, 1.0f), {0.0f, 0.0f, -1.0f});
    ASSERT_TRUE(hit.has_value());
    // The ray starts 1.0 in front of the screen's plane, so the first thing hit must be exactly
    // that far away. A shorter distance would mean that something covers the picture at that
    // point.
    EXPECT_NEAR(*hit, 1.0f, 1e-3f);
}

TEST(Props, TheFridgeDoorSwingsOutAboutItsHinge) {
    const LoadedProp& fridge = loaded("fridge");
    ASSERT_NE(fridge.root, nullptr);
    Node* door = fridge.root->find_child("FridgeDoor");
    ASSERT_NE(door, nullptr);
    // A node turns about its own origin, so the door swings properly only if that origin lies on
    // the hinge line.
    EXPECT_NEAR(glm::distance(door->position(), FRIDGE_DOOR_HINGE), 0.0f, 1e-5f);
    // Only the door's FridgeWhite surfaces are taken, so parts of it in other materials do not
    // widen the box. Measuring in the fridge's frame makes the hinge and size constants comparable
    // as they are.
    const Aabb closed = surfaces_box(*door, "FridgeWhite", fridge.root);
    EXPECT_NEAR(closed.max.z, FRIDGE_DOOR_HINGE.z, 1e-3f) << "closed, its leaf is the front";
    EXPECT_NEAR(closed.min.x, -FRIDGE_SIZE.x * 0.5f, 1e-3f);
    EXPECT_NEAR(closed.max.x, FRIDGE_SIZE.x * 0.5f, 1e-3f);
    // Opened as the kitchen opens it: a negative turn about the vertical.
    door->set_rotation(glm::angleAxis(glm::radians(-100.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    // Turning by -100 degrees about y carries a point 1.0 to the right of the hinge to about x =
    // -0.17, z = +0.98, out into the room. Being past a right angle also brings the leaf's
    // thickness forward: a point 0.1 behind the hinge ends about 0.017 in front of it.
    const Aabb open = subtree_aabb(*door, fridge.root);
    // glm::quat takes w first, so this is no rotation. The cached fridge is shared with the other
    // tests, so the door must be closed again; no fatal assertion stands between opening and
    // closing that could skip this.
    door->set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_GT(open.max.z, FRIDGE_DOOR_HINGE.z + 0.6f) << "it swings out into the room";
    EXPECT_GT(open.min.z, FRIDGE_DOOR_HINGE.z - 0.01f) << "and nothing of it into the fridge";
}

TEST(Props, ClockHandsPointToTwelveAndTurnClockwiseAboutTheCentre) {
    const LoadedProp& clock = loaded("wall_clock");
    ASSERT_NE(clock.root, nullptr);
    const Aabb face = surfaces_box(*clock.root, "ClockFace");
    ASSERT_FALSE(face.empty());
    // Starts at the front of the face and moves to the front of each hand in turn, so the order of
    // the names in the loop is the order in which the hands are stacked.
    float below = face.max.z;
    for (const char* name : {"HourHand", "MinuteHand", "SecondHand"}) {
        SCOPED_TRACE(name);
        Node* hand = clock.root->get_node(name);
        ASSERT_NE(hand, nullptr);
        // The hand turns about its own origin, so that origin must sit on the clock's centre in x
        // and y; z is free because the hands lie at different depths.
        EXPECT_NEAR(hand->position().x, 0.0f, 1e-6f);
        EXPECT_NEAR(hand->position().y, 0.0f, 1e-6f);
        const Aabb up = subtree_aabb(*hand, clock.root);
        EXPECT_NEAR(up.center().x, 0.0f, 1e-4f);
        // A hand may have a tail past the centre, but its tip must reach more than twice as far:
        // 0.10 up with a tail of 0.03 passes, with a tail of 0.05 it does not.
        EXPECT_GT(up.max.y, 2.0f * -up.min.y) << "points to twelve";
        EXPECT_GT(up.min.z, below) << "lies above the face and the hand under it";
        below = up.max.z;
        // A quarter turn the way the clock turns them (negative about z) points to three.
        hand->set_rotation(glm::angleAxis(-0.5f * PI, glm::vec3(0.0f, 0.0f, 1.0f)));
        // The quarter turn takes +y to +x, so the reach that was upwards is now to the right and
        // the same two-to-one rule applies sideways. A turn the other way would put the tail there
        // and fail.
        const Aabb three = subtree_aabb(*hand, clock.root);
        // Back to no rotation before the expectation below, as the clock in the cache is shared
        // with the other tests.
        hand->set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_GT(three.max.x, 2.0f * -three.min.x);
    }
}

struct Outlet {
    std::string_view file;
    const char* what;
    // Where the water begins, in the prop's own frame; the test compares only its height with what
    // the ray finds and uses x and z to aim.
    glm::vec3 tip;
    float ray_from;  // below the tip, above whatever is under it
};

// The rays begin 0.02 above the floor of the sink or tub, so that the floor itself is behind them
// and cannot be taken for the outlet.
const Outlet OUTLETS[] = {
    {"kitchen_counter", "the kitchen tap", FAUCET_TIP, SINK_Y + 0.02f},
    {"bathtub", "the tub's spout", TUB_SPOUT, TUB_FLOOR + 0.02f},
};

TEST(Props, WaterLeavesTheTapsAtTheirOutlets) {
    for (const Outlet& o : OUTLETS) {
        SCOPED_TRACE(o.what);
        const Node* root = loaded(o.file).root;
        ASSERT_NE(root, nullptr);
        const auto hit = first_hit(*root, {o.tip.x, o.ray_from, o.tip.z}, {0.0f, 1.0f, 0.0f});
        ASSERT_TRUE(hit.has_value());
        // Looking up from below finds the underside of the spout, the first surface above the
        // basin at that point. A ray from above would find the top of the tap instead.
        EXPECT_NEAR(o.ray_from + *hit, o.tip.y, 0.005f);
    }
}

TEST(Props, PiecesAgainstTheWallKeepBehindTheirOrigin) {
    for (std::string_view file : {"kitchen_counter", "vanity"}) {
        const Node* root = loaded(file).root;
        ASSERT_NE(root, nullptr);
        const Aabb box = subtree_aabb(*root, root);
        // The wall is at z = 0 and the piece stands on the positive side. The tolerance works both
        // ways, so a back standing more than 0.002 off the wall fails as well.
        EXPECT_NEAR(box.min.z, 0.0f, 0.002f) << file << " reaches into the wall";
    }
    // The roots can be used unchecked here: the loop above has already asserted both, and loaded()
    // returns the same cached entries.
    const Aabb counter = subtree_aabb(*loaded("kitchen_counter").root, loaded("kitchen_counter").root);
    EXPECT_NEAR(counter.min.x, -COUNTER_HALF_X, 1e-3f);
    EXPECT_NEAR(counter.max.x, COUNTER_HALF_X, 1e-3f);
    const Aabb vanity = subtree_aabb(*loaded("vanity").root, loaded("vanity").root);
    // With the back at zero, the largest z is the whole depth.
    EXPECT_NEAR(vanity.max.z, VANITY_DEPTH, 1e-3f);
    EXPECT_NEAR(vanity.max.x, VANITY_HALF_X, 1e-3f);
}

}  // namespace
}  // namespace fellnest::props
