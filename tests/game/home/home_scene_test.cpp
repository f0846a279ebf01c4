// The real home scene (res/scenes/home.json with the generated props) as the game loads it:
// every node the home scene's code reaches by name, the materials the furniture catalog
// recolours, furniture that keeps clear of walls and doorways, and tops where the cats expect
// to land.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <glm/geometric.hpp>

#include "content/props/prop_sizes.h"
#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/layout/layout.h"
#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"
#include "engine/render/light_3d.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/mesh_walk.h"
#include "engine/render/ray.h"
#include "game/data/furniture_catalog.h"
#include "game/home/furniture_scene.h"
#include "game/home/rooms.h"
#include "game/home/spot_table_grid.h"
#include "game/home/spot_table_layout.h"
#include "game/home/wall_rects.h"

namespace fellnest {
namespace {

// A node made for one of the game's class names, so a test sees which class an entry named.
struct ClassNode : Node {
    ClassNode(std::string_view name, std::string_view cls) : Node(name), class_name(cls) {}
    std::string class_name;
};

constexpr std::array<std::string_view, 4> CLASS_NAMES = {"Main", "CardboardBox", "LitterBox", "ToiletPaper"};

struct Loaded {
    LayoutResult result;
    std::string log;
};

// Loaded once: the scene does not change between the tests that only read it.
const Loaded& home_scene() {
    static const Loaded loaded = [] {
        Loaded l;
        RealFileSystem fs;
        Log log([&l](LogLevel level, std::string_view text) { l.log += log_line(level, text) + "\n"; });
        LayoutClasses classes;
        for (std::string_view name : CLASS_NAMES) {
            classes.add(name, [name](const Value& entry) -> std::unique_ptr<Node> {
                return std::make_unique<ClassNode>(text_at(entry, "name", "Node"), name);
            });
        }
        l.result = load_layout_file("scenes/home.json", LayoutContext{fs, FELLNEST_TEST_RES, log, &classes});
        return l;
    }();
    return loaded;
}

const Node& root() { return *home_scene().result.root; }

bool has_mesh_below(const Node& n) {
    bool found = false;
    for_each_mesh_instance(n, Walk::Visible, [&](const MeshInstance& mi) { found = found || (mi.mesh() && mi.mesh()->surface_count() > 0); });
    return found;
}

template <class T>
const T* direct_child(const Node& n) {
    for (const auto& c : n.children()) {
        if (auto* t = dynamic_cast<const T*>(c.get())) return t;
    }
    return nullptr;
}

// ---- Loading --------------------------------------------------------------------------------

TEST(HomeScene, LoadsWithoutAFault) {
    const Loaded& l = home_scene();
    EXPECT_EQ(l.result.errors, 0) << l.log;
    EXPECT_EQ(l.result.warnings, 0) << l.log;
}

// ---- The nodes the home scene reaches by name -------------------------------------------------

enum class Kind { Group, Meshes, Mesh, Omni };

struct Expected {
    std::string_view path;
    Kind kind;
};

// Group: a plain node. Meshes: anything drawn at or below it (a prop, a shell). Mesh: a mesh
// instance itself. Omni: a point light.
constexpr Expected NODES[] = {
    {"Cats", Kind::Group},
    {"Lamp", Kind::Omni},
    {"Room", Kind::Group}, {"Living", Kind::Group}, {"Kitchen", Kind::Group}, {"Bath", Kind::Group},
    {"Room/HumanBed", Kind::Meshes}, {"Room/HumanBed/Blanket", Kind::Meshes},
    {"Room/HumanBed/Blanket/CatLump", Kind::Mesh}, {"Room/HumanBed/BedLamp", Kind::Omni},
    {"Room/Box", Kind::Meshes}, {"Room/LitterBox", Kind::Meshes}, {"Room/ToiletPaper", Kind::Group},
    {"Room/Counter", Kind::Meshes}, {"Room/Counter/Items", Kind::Group},
    {"Room/Bowls", Kind::Meshes}, {"Room/Bowls/Wet", Kind::Mesh}, {"Room/Bowls/Dry", Kind::Mesh},
    {"Room/Bowls/Water", Kind::Mesh},
    {"Room/CatTree", Kind::Meshes}, {"Room/Bed", Kind::Meshes}, {"Room/Rug", Kind::Meshes},
    {"Room/Shoes", Kind::Meshes}, {"Room/Laptop", Kind::Meshes}, {"Room/Dustpan", Kind::Meshes},
    {"Room/Jeans", Kind::Meshes}, {"Room/Door", Kind::Meshes}, {"Room/Plant", Kind::Meshes},
    {"Living/Sofa", Kind::Meshes}, {"Living/CoffeeTable", Kind::Meshes}, {"Living/Sideboard", Kind::Meshes},
    {"Living/Bookshelf", Kind::Meshes}, {"Living/Desk", Kind::Meshes}, {"Living/Chair", Kind::Meshes},
    {"Living/Plant", Kind::Meshes}, {"Living/FloorLampLight", Kind::Omni}, {"Living/Fill", Kind::Omni},
    {"Kitchen/Counter", Kind::Meshes}, {"Kitchen/Fridge", Kind::Meshes}, {"Kitchen/Table", Kind::Meshes},
    {"Kitchen/ChairA", Kind::Meshes}, {"Kitchen/ChairB", Kind::Meshes}, {"Kitchen/PendantLight", Kind::Omni},
    {"Bath/Tub", Kind::Meshes}, {"Bath/Shower", Kind::Meshes}, {"Bath/Washer", Kind::Meshes},
    {"Bath/Vanity", Kind::Meshes}, {"Bath/Toilet", Kind::Meshes}, {"Bath/Plant", Kind::Meshes},
    {"Bath/CeilingLight", Kind::Omni},
    {"Room/Shell", Kind::Meshes}, {"Living/Shell", Kind::Meshes}, {"Kitchen/Shell", Kind::Meshes},
    {"Bath/Shell", Kind::Meshes},
};

TEST(HomeScene, EveryNamedNodeExistsWithItsKind) {
    for (const Expected& e : NODES) {
        SCOPED_TRACE(std::string(e.path));
        const Node* n = root().get_node(e.path);
        ASSERT_NE(n, nullptr);
        switch (e.kind) {
        case Kind::Group:
            EXPECT_TRUE(typeid(*n) == typeid(Node) || dynamic_cast<const ClassNode*>(n) != nullptr);
            break;
        case Kind::Meshes: EXPECT_TRUE(has_mesh_below(*n)); break;
        case Kind::Mesh: EXPECT_NE(dynamic_cast<const MeshInstance*>(n), nullptr); break;
        case Kind::Omni: EXPECT_NE(dynamic_cast<const OmniLight3D*>(n), nullptr); break;
        }
    }
    // The camera and the environment are direct children whatever their names; the sun by name.
    const Camera3D* camera = direct_child<Camera3D>(root());
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->current);
    EXPECT_NE(direct_child<WorldEnvironment>(root()), nullptr);
    EXPECT_NE(root().get_node_as<DirectionalLight3D>("Sun"), nullptr);
    // The cats' group starts empty; the fridge door is a part the kitchen swings.
    EXPECT_EQ(root().get_node("Cats")->child_count(), 0u);
    EXPECT_NE(root().get_node("Kitchen/Fridge")->find_child("FridgeDoor"), nullptr);
}

TEST(HomeScene, TheCameraRestsAtTheBedroomsPose) {
    const Camera3D* camera = direct_child<Camera3D>(root());
    ASSERT_NE(camera, nullptr);
    const RoomInfo& bedroom = ROOMS[0];
    EXPECT_FLOAT_EQ(camera->fov, bedroom.fov);
    const glm::vec3 at = camera->global_position();
    EXPECT_NEAR(glm::distance(at, bedroom.camera), 0.0f, 1e-4f);
    const glm::vec3 forward = -glm::vec3(camera->global_transform()[2]);
    EXPECT_NEAR(glm::dot(glm::normalize(forward), glm::normalize(bedroom.look - bedroom.camera)), 1.0f, 1e-5f);
}

TEST(HomeScene, RoomGroupsSitAtTheOriginWithoutATurn) {
    for (std::string_view group : {"Room", "Living", "Kitchen", "Bath"}) {
        SCOPED_TRACE(std::string(group));
        const Node* n = root().get_node(group);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->local_transform(), glm::mat4(1.0f));
    }
}

TEST(HomeScene, FixturesAndTheRootCarryTheirClasses) {
    struct Bound {
        std::string_view path;
        std::string_view cls;
    };
    constexpr Bound BOUND[] = {{"Room/Box", "CardboardBox"}, {"Room/LitterBox", "LitterBox"}, {"Room/ToiletPaper", "ToiletPaper"}};
    auto* main = dynamic_cast<const ClassNode*>(&root());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->class_name, "Main");
    for (const Bound& b : BOUND) {
        auto* n = dynamic_cast<const ClassNode*>(root().get_node(b.path));
        ASSERT_NE(n, nullptr) << b.path;
        EXPECT_EQ(n->class_name, b.cls) << b.path;
    }
}

// ---- Rays through the scene ----------------------------------------------------------------------

struct Hit {
    float distance;
    const MeshInstance* mesh;
};

// The nearest triangle of a visible, drawn mesh along the ray that `skip` does not leave out.
template <class Skip>
std::optional<Hit> cast_ray(const Node& scene, const glm::vec3& origin, const glm::vec3& dir, Skip&& skip) {
    std::optional<Hit> best;
    for_each_mesh_instance(scene, Walk::Visible, [&](const MeshInstance& mi) {
        if (!mi.mesh() || mi.cast_shadow() == CastShadow::ShadowsOnly || skip(mi)) return;
        const glm::mat4& m = mi.global_transform();
        if (!intersect_aabb(Ray{origin, dir}, mi.aabb().transformed(m))) return;
        for (std::size_t s = 0; s < mi.mesh()->surface_count(); ++s) {
            const Geometry& g = mi.mesh()->surface(s).geometry;
            for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
                const glm::vec3 a = glm::vec3(m * glm::vec4(g.positions[g.indices[t]], 1.0f));
                const glm::vec3 e1 = glm::vec3(m * glm::vec4(g.positions[g.indices[t + 1]], 1.0f)) - a;
                const glm::vec3 e2 = glm::vec3(m * glm::vec4(g.positions[g.indices[t + 2]], 1.0f)) - a;
                // Moeller-Trumbore, both faces.
                const glm::vec3 p = glm::cross(dir, e2);
                const float det = glm::dot(e1, p);
                if (std::abs(det) < 1e-12f) continue;
                const glm::vec3 o = origin - a;
                const float u = glm::dot(o, p) / det;
                if (u < 0.0f || u > 1.0f) continue;
                const glm::vec3 q = glm::cross(o, e1);
                const float v = glm::dot(dir, q) / det;
                if (v < 0.0f || u + v > 1.0f) continue;
                const float d = glm::dot(e2, q) / det;
                if (d > 0.0f && (!best || d < best->distance)) best = Hit{d, &mi};
            }
        }
    });
    return best;
}

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// ---- Windows ----------------------------------------------------------------------------------

struct Window {
    glm::vec3 centre;
    glm::vec2 size;   // along the wall, high
    float outward;    // +1: the view lies towards +x
};

// The three windows of the outer wall, where the weather puts its rain and night sky, and the
// bathroom's small one.
constexpr Window WINDOWS[] = {
    {{2.985f, 1.55f, -1.1f}, {1.2f, 1.1f}, 1.0f},
    {{2.985f, 1.425f, -6.55f}, {1.2f, 1.15f}, 1.0f},
    {{2.985f, 1.525f, -10.0f}, {1.1f, 1.05f}, 1.0f},
    {{-6.5f, 1.95f, -0.25f}, {0.6f, 0.6f}, -1.0f},
};

// Looking out of each window from the room, past the glass: what is seen is a view outside, never the empty background or a wall.
TEST(HomeScene, EveryWindowLooksOutOnAView) {
    const auto glass = [](const MeshInstance& mi) { return starts_with(mi.name(), "Glass"); };
    for (const Window& w : WINDOWS) {
        // Each casement and the fanlight above them, beside the bars between them.
        for (const glm::vec2 f : {glm::vec2(-0.25f, -0.25f), glm::vec2(0.25f, 0.1f), glm::vec2(-0.25f, 0.35f), glm::vec2(0.3f, -0.3f)}) {
            const glm::vec3 through = w.centre + glm::vec3(0.0f, f.y * w.size.y, f.x * w.size.x);
            const glm::vec3 eye = through - glm::vec3(w.outward * 1.5f, 0.0f, 0.0f);
            SCOPED_TRACE("window at z " + std::to_string(w.centre.z) + ", looking through y " + std::to_string(through.y) +
                         " z " + std::to_string(through.z));
            const std::optional<Hit> hit = cast_ray(root(), eye, glm::normalize(through - eye), glass);
            ASSERT_TRUE(hit.has_value());
            EXPECT_TRUE(starts_with(hit->mesh->name(), "WallView")) << hit->mesh->name() << " at " << hit->distance;
        }
    }
}

// The glass and the views glow or let light through: none of them may throw a shadow across
// the sunlight, and the views glow by themselves so the light of the day can dim them.
TEST(HomeScene, PanesAndViewsThrowNoShadowAndTheViewsGlow) {
    int panes = 0;
    int views = 0;
    for (std::string_view shell : {"Room/Shell", "Living/Shell", "Kitchen/Shell", "Bath/Shell"}) {
        const Node* s = root().get_node(shell);
        ASSERT_NE(s, nullptr) << shell;
        for_each_mesh_instance(*s, Walk::All, [&](const MeshInstance& mi) {
            const bool pane = starts_with(mi.name(), "Glass");
            const bool view = starts_with(mi.name(), "WallView");
            if (!pane && !view) return;
            SCOPED_TRACE(std::string(shell) + "/" + mi.name());
            (pane ? panes : views) += 1;
            EXPECT_EQ(mi.cast_shadow(), CastShadow::Off);
            if (!view) return;
            ASSERT_TRUE(mi.mesh() && mi.mesh()->surface_count() > 0);
            for (std::size_t i = 0; i < mi.mesh()->surface_count(); ++i) {
                auto m = std::dynamic_pointer_cast<StandardMaterial>(mi.mesh()->surface_material(i));
                ASSERT_NE(m, nullptr);
                EXPECT_GT(m->emission_energy * glm::length(m->emission), 0.1f) << m->name;
            }
        });
    }
    EXPECT_EQ(panes, 4);  // one per room
    EXPECT_GE(views, 2);  // the street and the bathroom's sky
}

// ---- Recolouring ------------------------------------------------------------------------------

TEST(HomeScene, EveryColourSlotOfTheCatalogFindsItsMaterial) {
    for (const FurnitureItem& item : FurnitureCatalog::ITEMS) {
        const std::string path = FurnitureCatalog::node_path(item.id);
        const Node* node = root().get_node(path);
        ASSERT_NE(node, nullptr) << path;
        for (const ColorSlot& slot : item.colors) {
            bool found = false;
            for_each_mesh_instance(*node, Walk::All, [&](const MeshInstance& mi) {
                if (mi.mesh() && mi.mesh()->find_surface_by_material(slot.material) >= 0) found = true;
            });
            EXPECT_TRUE(found) << path << " has no surface of " << slot.material;
        }
    }
}

// ---- Footprints -------------------------------------------------------------------------------

const RoomInfo& room_of(std::string_view path) {
    const std::string_view group = path.substr(0, path.find('/'));
    const std::string_view key = group == "Room" ? "bedroom" : group == "Living" ? "living" : group == "Kitchen" ? "kitchen" : "bathroom";
    return *find_room(key);
}

bool overlaps(const FloorRect& a, const FloorRect& b) {
    return !a.empty() && !b.empty() && a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool inside(const FloorRect& inner, const FloorRect& outer) {
    return inner.min.x >= outer.min.x && inner.max.x <= outer.max.x && inner.min.y >= outer.min.y && inner.max.y <= outer.max.y;
}

// The doorways between the walls, reaching this far into the rooms on both sides: nothing may
// stand there or a cat could not pass.
constexpr float DOORWAY_REACH = 0.45f;
constexpr std::array<FloorRect, 3> DOORWAYS = {{
    {{0.12f, -3.05f - DOORWAY_REACH}, {1.08f, -2.95f + DOORWAY_REACH}},   // bedroom - living room
    {{1.1f, -8.1f - DOORWAY_REACH}, {2.06f, -8.0f + DOORWAY_REACH}},      // living room - kitchen
    {{-3.05f - DOORWAY_REACH, 2.0f}, {-2.95f + DOORWAY_REACH, 2.96f}},    // bedroom - bathroom
}};

TEST(HomeScene, ObstaclesStayInTheirRoomsAndOutOfWallsAndDoorways) {
    for (std::string_view path : OBSTACLES) {
        SCOPED_TRACE(std::string(path));
        const Node* n = root().get_node(path);
        ASSERT_NE(n, nullptr);
        const FloorRect rect = ground_footprint(*n, root());
        if (path == "Room/Laptop") {
            EXPECT_TRUE(rect.empty());  // it lies on the bed: the floor under it stays free
            continue;
        }
        ASSERT_FALSE(rect.empty());
        // The walls' inner faces stand 0.05 inside the rooms' rectangles.
        EXPECT_TRUE(inside(rect, room_of(path).rect.grown(-0.05f)))
            << "footprint x " << rect.min.x << ".." << rect.max.x << ", z " << rect.min.y << ".." << rect.max.y;
        const FloorRect core = rect.grown(-0.01f);
        for (const FloorRect& wall : WALL_RECTS) EXPECT_FALSE(overlaps(core, wall)) << "wall x " << wall.min.x << ".." << wall.max.x;
        for (const FloorRect& door : DOORWAYS) EXPECT_FALSE(overlaps(rect, door)) << "doorway x " << door.min.x << ".." << door.max.x;
    }
}

TEST(HomeScene, ObstaclesStandOnTheFloorAndSmallThingsOnTops) {
    for (std::string_view path : OBSTACLES) {
        if (path == "Room/Laptop") continue;
        SCOPED_TRACE(std::string(path));
        const Node* n = root().get_node(path);
        ASSERT_NE(n, nullptr);
        EXPECT_NEAR(n->global_position().y, 0.0f, 1e-5f);
        const Aabb box = subtree_aabb(*n);
        ASSERT_FALSE(box.empty());
        EXPECT_NEAR(box.min.y, 0.0f, 0.005f);
    }
    // The laptop on the duvet, inside the bed's top; the food packs' group on the dresser.
    const Node* laptop = root().get_node("Room/Laptop");
    const Node* bed = root().get_node("Room/HumanBed");
    ASSERT_NE(laptop, nullptr);
    ASSERT_NE(bed, nullptr);
    EXPECT_NEAR(subtree_aabb(*laptop).min.y, props::HUMAN_BED_TOP, 0.005f);
    const glm::vec3 on_bed = bed->to_local(laptop->global_position());
    EXPECT_LT(std::abs(on_bed.x), props::HUMAN_BED_HALF.x - 0.2f);
    EXPECT_LT(std::abs(on_bed.z), props::HUMAN_BED_HALF.y - 0.2f);
    const Node* items = root().get_node("Room/Counter/Items");
    ASSERT_NE(items, nullptr);
    EXPECT_NEAR(items->global_position().y, props::DRESSER_TOP, 1e-4f);
}

// ---- Walls and doorways -------------------------------------------------------------------------

const auto NOTHING_SKIPPED = [](const MeshInstance&) { return false; };

// A level line across the rectangle's thin side through its middle, from 0.3 before it.
struct Crossing {
    glm::vec3 from, dir;
    float length;
};
Crossing across(const FloorRect& r, float height) {
    const glm::vec2 mid = (r.min + r.max) * 0.5f;
    const glm::vec2 size = r.size();
    if (size.x < size.y) return {{r.min.x - 0.3f, height, mid.y}, {1.0f, 0.0f, 0.0f}, size.x + 0.6f};
    return {{mid.x, height, r.min.y - 0.3f}, {0.0f, 0.0f, 1.0f}, size.y + 0.6f};
}

// What the floor grid takes for walls is built there: the middle of each wall rectangle, at
// knee height where a cat would bump into it, lies inside something solid (a wall, or an open
// door leaf lying against one): looking both ways across the rectangle's thin side from there,
// the way out is never longer than the rectangle is thick.
TEST(HomeScene, EveryWallRectangleHoldsAWall) {
    const FloorRect lamp_foot = WALL_RECTS[3];
    for (const FloorRect& r : WALL_RECTS) {
        if (&r == &WALL_RECTS[3]) continue;  // the floor lamp's foot, below
        SCOPED_TRACE("wall x " + std::to_string(r.min.x) + ".." + std::to_string(r.max.x) + ", z " + std::to_string(r.min.y) +
                     ".." + std::to_string(r.max.y));
        const Crossing c = across(r, 0.3f);
        const float thickness = c.length - 0.6f;
        // Just off the middle line, where two rooms' halves of a wall meet face to face.
        const glm::vec3 middle = c.from + c.dir * (0.3f + thickness * 0.5f + 0.0013f);
        for (float way : {1.0f, -1.0f}) {
            const std::optional<Hit> hit = cast_ray(root(), middle, c.dir * way, NOTHING_SKIPPED);
            ASSERT_TRUE(hit.has_value());
            EXPECT_LT(hit->distance, thickness * 0.5f + 0.01f) << hit->mesh->name();
        }
    }
    // The floor lamp stands in the middle of its rectangle (its cord trails out over the floor).
    const Node* lamp = root().get_node("Living/Shell/FloorLamp");
    ASSERT_NE(lamp, nullptr);
    const glm::vec3 at = lamp->global_position();
    EXPECT_NEAR(at.x, (lamp_foot.min.x + lamp_foot.max.x) * 0.5f, 0.01f);
    EXPECT_NEAR(at.z, (lamp_foot.min.y + lamp_foot.max.y) * 0.5f, 0.01f);
    EXPECT_NEAR(at.y, 0.0f, 1e-5f);
}

// The gaps between the wall rectangles are open doorways, a cat's height and a person's.
TEST(HomeScene, TheDoorwaysAreOpen) {
    struct Doorway {
        FloorRect gap;
    };
    constexpr FloorRect GAPS[] = {
        {{0.12f, -3.05f}, {1.08f, -2.95f}},  // bedroom - living room
        {{1.1f, -8.1f}, {2.06f, -8.0f}},     // living room - kitchen
        {{-3.05f, 2.0f}, {-2.95f, 2.96f}},   // bedroom - bathroom
    };
    for (const FloorRect& g : GAPS) {
        for (float height : {0.1f, 1.0f, 1.9f}) {
            for (float along : {-0.3f, 0.0f, 0.3f}) {
                SCOPED_TRACE("doorway at x " + std::to_string(g.min.x) + ", z " + std::to_string(g.min.y) + ", height " +
                             std::to_string(height));
                Crossing c = across(g, height);
                // Slide the line along the doorway's width.
                c.from += glm::vec3(c.dir.z, 0.0f, c.dir.x) * along * 0.9f;
                const std::optional<Hit> hit = cast_ray(root(), c.from, c.dir, NOTHING_SKIPPED);
                EXPECT_TRUE(!hit || hit->distance > c.length) << hit->mesh->name() << " at " << hit->distance;
            }
        }
    }
}

// ---- Where the cats land ------------------------------------------------------------------------

// The height of the nearest thing straight below `from`; none if nothing lies below.
std::optional<float> height_below(const Node& scene, const glm::vec3& from) {
    const std::optional<Hit> hit = cast_ray(scene, from, {0.0f, -1.0f, 0.0f}, [](const MeshInstance&) { return false; });
    if (!hit) return std::nullopt;
    return from.y - hit->distance;
}

struct Landing {
    std::string_view node;  // "" for a point in scene coordinates
    glm::vec3 offset;       // in the node's frame; its y is the height a cat lands at
};

// The spot table's raised points: what lies under each, seen from just above it, must be the
// top the cat stands on (a seat, a platform, the tub's floor), not the floor, a shelf or air.
constexpr Landing LANDINGS[] = {
    {"Room/HumanBed", {0.25f, 0.48f, 0.55f}},     // bed_top
    {"Room/HumanBed", {0.5f, 0.48f, -0.35f}},     // where a cat jumps onto the bed
    {"Room/Box", {0.0f, 0.015f, 0.0f}},           // box
    {"Room/CatTree", {-0.08f, 1.72f, -0.08f}},    // tree_top
    {"Room/CatTree", {0.15f, 1.37f, 0.1f}},       // tree_high
    {"Room/CatTree", {-0.12f, 0.87f, 0.12f}},     // tree_mid
    {"Room/CatTree", {-0.12f, 0.385f, -0.12f}},   // tree_low
    {"Room/CatTree", {-0.1f, 0.07f, -0.1f}},      // tree_cave
    {"Room/Counter", {0.3f, 0.88f, 0.05f}},       // dresser
    {"Living/Sofa", {0.35f, 0.45f, 0.08f}},       // sofa
    {"Living/CoffeeTable", {0.0f, 0.42f, 0.05f}}, // coffee_table
    {"Living/Desk", {0.3f, 0.76f, 0.14f}},        // desk_top
    {"Living/Chair", {0.0f, 0.52f, 0.02f}},       // chair_seat
    {"Living/Chair", {0.0f, 1.11f, -0.22f}},      // chair_back
    {"", {2.79f, 0.8f, -6.55f}},                  // sill
    {"Kitchen/Counter", {-1.05f, 0.9f, 0.34f}},   // counter
    {"Kitchen/Table", {-0.2f, 0.74f, 0.1f}},      // kitchen_table
    {"Kitchen/ChairA", {0.0f, 0.5f, 0.02f}},      // kitchen_chair_seat
    {"Bath/Tub", {0.0f, 0.12f, 0.1f}},            // tub
    {"Bath/Vanity", {0.0f, 0.82f, 0.25f}},        // basin
    {"Bath/Washer", {0.0f, 0.85f, 0.05f}},        // washer_top
    {"Bath/Shower", {0.05f, 2.04f, 0.05f}},       // shower_top
};

TEST(HomeScene, RaisedSpotsLandOnTheirTops) {
    for (const Landing& l : LANDINGS) {
        SCOPED_TRACE(std::string(l.node.empty() ? "fixed" : l.node) + " at height " + std::to_string(l.offset.y));
        glm::vec3 at = l.offset;
        if (!l.node.empty()) {
            const Node* n = root().get_node(l.node);
            ASSERT_NE(n, nullptr);
            at = n->to_global(l.offset);
        }
        const std::optional<float> top = height_below(root(), at + glm::vec3(0.0f, 0.06f, 0.0f));
        ASSERT_TRUE(top.has_value());
        EXPECT_NEAR(*top, at.y, 0.02f);
    }
}

}  // namespace
}  // namespace fellnest
