/*
 * Turns the current layout of the flat's scene into what a cat needs to move about: named points,
 * surfaces with a way up to each, hiding places and the use spots of placed items. The tables at
 * the top hold offsets in the frame of a furniture node, and `Builder` carries them into scene
 * coordinates through a `Placement`. `SpotTable::rebuild` first makes the floor grid, because
 * later steps ask it for free floor, then gathers the results in locals, corrects points on
 * blocked floor or in mid-air, and finally stores them in the table. The lookups below it read
 * only that stored result, so they reflect the layout as of the last rebuild.
 */
#include "game/home/spot_table.h"

#include <cmath>
#include <numbers>

#include <glm/ext/matrix_transform.hpp>
#include <glm/vec4.hpp>

#include "base/translatable.h"
#include "engine/render/aabb.h"
#include "engine/render/mesh_walk.h"
#include "game/home/furniture_scene.h"
#include "game/home/placed_item.h"
#include "game/home/rooms.h"
#include "game/home/spot_table_grid.h"
#include "game/home/spot_table_layout.h"

namespace fellnest {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Marks a leg that takes the default jump height.
constexpr float DEFAULT_ARC = -1.0f;

// Where a node stands in the scene: its position and its turn about y. Offsets measured from a
// piece's origin are carried by this alone, so a model scaled in the layout keeps its offsets.
struct Placement {
    // The defaults, no shift and no turn, leave an offset unchanged, which is why
    // `Builder::placement` can return a plain `Placement{}` for scene coordinates.
    glm::vec3 position{0.0f};
    float yaw = 0.0f;

    // Uses the same sense of rotation as `glm::rotate` about +y, so this and `matrix()` must
    // change together. A quarter turn (yaw = PI / 2) takes (0, 0, 0.3) to (0.3, 0, 0). It adds no
    // position, so it suits directions and relative offsets.
    glm::vec3 turn(const glm::vec3& v) const {
        const float c = std::cos(yaw), s = std::sin(yaw);
        return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
    }
    // A node at (1, 0, 2) with a quarter turn carries the offset (0, 0, 0.3) to (1.3, 0, 2).
    glm::vec3 apply(const glm::vec3& offset) const { return position + turn(offset); }
    glm::mat4 matrix() const {
        return glm::rotate(glm::translate(glm::mat4(1.0f), position), yaw, glm::vec3(0.0f, 1.0f, 0.0f));
    }
};

// For a turn about y the first matrix column is (cos, 0, -sin), so atan2 of the negated z and the
// x gives the yaw back. A positive scale multiplies both arguments alike and drops out of the
// angle. Tilt about the other axes is not kept.
Placement placement_in(const Node& node, const Node& root) {
    const glm::mat4 m = transform_to(node, &root);
    return {glm::vec3(m[3]), std::atan2(-m[0][2], m[0][0])};
}

// The scene frame itself, for points given in scene coordinates.
constexpr std::string_view FIXED = "";

// ---- Named points ------------------------------------------------------------------------------

struct PointDef {
    SpotKey key;
    std::string_view node;  // FIXED: `offset` is a scene point
    glm::vec3 offset;
};

// The offsets are in the node's own frame, so a point follows its piece when that is moved or
// turned. Several keys may share a node: a bowl has one point at its origin and one 0.3 in front
// of it. Row order is free, since `Built::set` files each point under its key, but a second row
// for the same key would replace the first.
constexpr PointDef POINTS[] = {
    {SpotKey::BowlWet, "Room/Bowls/Wet", {0.0f, 0.0f, 0.0f}},
    {SpotKey::BowlDry, "Room/Bowls/Dry", {0.0f, 0.0f, 0.0f}},
    {SpotKey::BowlWater, "Room/Bowls/Water", {0.0f, 0.0f, 0.0f}},
    {SpotKey::BowlWetFront, "Room/Bowls/Wet", {0.0f, 0.0f, 0.3f}},
    {SpotKey::BowlDryFront, "Room/Bowls/Dry", {0.0f, 0.0f, 0.3f}},
    {SpotKey::BowlWaterFront, "Room/Bowls/Water", {0.0f, 0.0f, 0.3f}},
    {SpotKey::Litter, "Room/LitterBox", {0.0f, 0.0f, 0.0f}},
    {SpotKey::Box, "Room/Box", {0.0f, BOX_FLOOR, 0.0f}},
    {SpotKey::Bed, "Room/Bed", {0.0f, 0.0f, 0.0f}},
    {SpotKey::BedNudge, "Room/HumanBed", {0.1f, HUMAN_BED_TOP, -0.72f}},
    {SpotKey::BedFace, "Room/HumanBed", {-0.3f, 0.6f, -0.75f}},
    {SpotKey::BedUnder, "Room/HumanBed", {0.12f, HUMAN_BED_TOP, -0.5f}},
    {SpotKey::BedTop, "Room/HumanBed", {0.25f, HUMAN_BED_TOP, 0.55f}},
    {SpotKey::BedUnderLook, "Room/HumanBed", {1.2f, HUMAN_BED_TOP, -0.78f}},
    {SpotKey::UnderBed, "Room/HumanBed", {0.38f, 0.0f, 0.35f}},
    {SpotKey::UnderBed2, "Room/HumanBed", {0.38f, 0.0f, -0.2f}},
    {SpotKey::TreePost, "Room/CatTree", {0.18f, 0.0f, 0.18f}},
    {SpotKey::TreeScratch, "Room/CatTree", {0.18f, 0.0f, 0.42f}},
    {SpotKey::TreeTop, "Room/CatTree", {-0.08f, TREE_TOP, -0.08f}},
    {SpotKey::TreeHigh, "Room/CatTree", {0.15f, TREE_HIGH, 0.1f}},
    {SpotKey::TreeMid, "Room/CatTree", {-0.12f, TREE_MID, 0.12f}},
    {SpotKey::TreeHammock, "Room/CatTree", {-0.04f, TREE_HAMMOCK, 0.16f}},
    {SpotKey::TreeLow, "Room/CatTree", {-0.12f, TREE_LOW, -0.12f}},
    {SpotKey::TreeCave, "Room/CatTree", {-0.1f, TREE_CAVE_FLOOR, -0.1f}},
    {SpotKey::Sofa, "Living/Sofa", {0.35f, SOFA_SEAT, 0.08f}},
    {SpotKey::Sill, FIXED, {2.79f, SILL_TOP, -6.55f}},
    {SpotKey::WindowFace, FIXED, {3.6f, 1.0f, -6.55f}},
    {SpotKey::DeskTop, "Living/Desk", {0.3f, DESK_TOP, 0.14f}},
    {SpotKey::DeskScreen, "Living/Desk", {-0.02f, DESK_TOP, 0.0f}},
    {SpotKey::ChairSeat, "Living/Chair", {0.0f, CHAIR_SEAT, 0.02f}},
    {SpotKey::ChairBack, "Living/Chair", {0.0f, CHAIR_BACK_TOP, -0.22f}},
    {SpotKey::ChairBackFace, "Living/Chair", {1.0f, CHAIR_BACK_TOP, -0.22f}},
    {SpotKey::Jeans, "Room/Jeans", {0.0f, 0.045f, 0.25f}},
    {SpotKey::CounterTop, "Kitchen/Counter", {-1.12f, COUNTER_TOP, 0.34f}},
    {SpotKey::Tap, "Kitchen/Counter", {-0.93f, COUNTER_TOP, 0.3f}},
    {SpotKey::TapFace, "Kitchen/Counter", {-0.55f, 1.09f, 0.26f}},
    {SpotKey::CounterFloor, "Kitchen/Counter", {-0.6f, 0.0f, 1.0f}},
    {SpotKey::FridgeFront, "Kitchen/Fridge", {0.15f, 0.0f, 0.8f}},
    {SpotKey::FridgeFace, "Kitchen/Fridge", {0.0f, 0.6f, 0.3f}},
    {SpotKey::KitchenChairSeat, "Kitchen/ChairA", {0.0f, KITCHEN_CHAIR_SEAT, 0.02f}},
    {SpotKey::Tub, "Bath/Tub", {0.0f, TUB_FLOOR, 0.1f}},
    {SpotKey::Basin, "Bath/Vanity", {0.0f, BASIN_TOP, 0.25f}},
    {SpotKey::WasherTop, "Bath/Washer", {0.0f, WASHER_TOP, 0.05f}},
    {SpotKey::ShowerTop, "Bath/Shower", {0.05f, SHOWER_TOP, 0.05f}},
    {SpotKey::BathFloor, FIXED, {-4.6f, 0.0f, 1.3f}},
    {SpotKey::Door, "Room/Door", {0.0f, 0.0f, 0.24f}},
    {SpotKey::DoorFace, "Room/Door", {0.0f, 0.5f, 0.0f}},
    {SpotKey::Shoes, "Room/Shoes", {0.02f, 0.0f, 0.3f}},
    {SpotKey::ShoesFace, "Room/Shoes", {0.0f, 0.0f, 0.0f}},
    {SpotKey::Laptop, "Room/Laptop", {0.0f, 0.0f, 0.04f}},
    {SpotKey::Dustpan, "Room/Dustpan", {0.0f, 0.0f, 0.03f}},
};
// Every point but "front", which comes from the room table.
static_assert(std::size(POINTS) + 1 == static_cast<std::size_t>(SpotKey::Count));

// Approach points that must be reachable on foot: moved off blocked floor.
constexpr SpotKey FREE_APPROACHES[] = {SpotKey::BowlWetFront, SpotKey::BowlDryFront, SpotKey::BowlWaterFront,
                                       SpotKey::TreeScratch, SpotKey::Shoes};
// Things the player may put on furniture: their spot stays up only on a surface.
constexpr SpotKey MOVABLE_ITEMS[] = {SpotKey::Laptop, SpotKey::Shoes, SpotKey::Jeans, SpotKey::Dustpan};

// ---- Surfaces ----------------------------------------------------------------------------------

struct LegDef {
    // In the frame of `node`; for FIXED, in the frame of the surface that owns the leg.
    glm::vec3 to;
    bool jump;
    float arc = DEFAULT_ARC;
    std::string_view node = FIXED;  // FIXED: the surface's own node
};

// One row of the surface table. The legs are followed in order from the floor, and the last one
// ends on the surface itself.
struct SurfaceDef {
    std::string_view name;
    // Used as a scene height: `fixed_surfaces` does not add the node's y, whereas the leg targets
    // do get it. The two agree for pieces whose origin stands at y = 0.
    float height;
    std::string_view node;  // FIXED: bounds and legs are scene coordinates
    bool enclosure;
    // Bounds in the node's frame: x from lo.x to hi.x, z from lo.y to hi.y.
    glm::vec2 lo;
    glm::vec2 hi;
    std::array<LegDef, SpotSurface::MAX_LEGS> legs;
    // Must match the number of legs written in the row; `fixed_surfaces` reads no further, and the
    // rest of the array is only default values.
    int leg_count;
    // The first leg walks to the box's entry (BOX_ENTRIES) instead of legs[0].
    bool box_entry = false;
};

// Bounds centred on the node's origin are written as half extents. Pieces whose origin is not in
// the middle give both corners instead, such as the vanity with z from 0 to 0.5.
constexpr glm::vec2 half_lo(float x, float z) { return {-x, -z}; }
constexpr glm::vec2 half_hi(float x, float z) { return {x, z}; }

// A walking leg has y = 0 in its node's frame. That lets `rebuild` recognise it as a floor point
// and move it to free floor.
constexpr LegDef walk(float x, float z, std::string_view node = FIXED) { return {{x, 0.0f, z}, false, DEFAULT_ARC, node}; }
constexpr LegDef jump(glm::vec3 to, float arc = DEFAULT_ARC, std::string_view node = FIXED) { return {to, true, arc, node}; }

// The way up the cat tree, shared by its upper levels.
constexpr LegDef TREE_WALK = walk(-0.3f, 0.45f);
// These two targets repeat the offsets of the `TreeMid` and `TreeHigh` points, so a cat that
// climbs through a level lands exactly on its named point. Change them together.
constexpr LegDef TREE_TO_MID = jump({-0.12f, TREE_MID, 0.12f}, 0.2f);
constexpr LegDef TREE_TO_HIGH = jump({0.15f, TREE_HIGH, 0.1f}, 0.2f);
constexpr LegDef CHAIR_TO_SEAT = jump({0.0f, CHAIR_SEAT, 0.02f});

// Order matters where bounds overlap at nearly the same height, because `first_surface_holding`
// takes the first match. A way up may pass over other surfaces: `chair_back` goes by the seat, and
// `shower_top` starts at the washer and names that node in its first two legs.
const SurfaceDef SURFACES[] = {
    {"human_bed", HUMAN_BED_TOP, "Room/HumanBed", false, half_lo(0.78f, 1.08f), half_hi(0.78f, 1.08f),
     {walk(0.95f, -0.35f), jump({0.5f, HUMAN_BED_TOP, -0.35f})}, 2},
    {"box", BOX_FLOOR, "Room/Box", true, half_lo(0.22f, 0.33f), half_hi(0.22f, 0.33f),
     {walk(0.0f, 0.0f), jump({0.0f, BOX_FLOOR, 0.0f}, 0.5f)}, 2, true},
    {"sofa", SOFA_SEAT, "Living/Sofa", false, half_lo(1.05f, 0.48f), half_hi(1.05f, 0.48f),
     {walk(0.35f, 0.8f), jump({0.35f, SOFA_SEAT, 0.08f})}, 2},
    {"sill", SILL_TOP, FIXED, false, {2.55f, -7.4f}, {3.05f, -5.7f},
     {walk(2.25f, -6.55f), jump({2.79f, SILL_TOP, -6.55f}, 0.3f)}, 2},
    {"coffee_table", COFFEE_TABLE_TOP, "Living/CoffeeTable", false, half_lo(0.5f, 0.27f), half_hi(0.5f, 0.27f),
     {walk(0.0f, 0.6f), jump({0.0f, COFFEE_TABLE_TOP, 0.05f}, 0.2f)}, 2},
    {"kitchen_table", KITCHEN_TABLE_TOP, "Kitchen/Table", false, half_lo(0.5f, 0.35f), half_hi(0.5f, 0.35f),
     {walk(0.0f, 0.7f), jump({-0.2f, KITCHEN_TABLE_TOP, 0.1f}, 0.25f)}, 2},
    {"dresser", DRESSER_TOP, "Room/Counter", false, half_lo(0.57f, 0.27f), half_hi(0.57f, 0.27f),
     {walk(0.0f, 0.6f), jump({0.3f, DRESSER_TOP, 0.05f}, 0.3f)}, 2},
    {"desk", DESK_TOP, "Living/Desk", false, half_lo(0.56f, 0.31f), half_hi(0.56f, 0.31f),
     {walk(0.5f, 0.62f), jump({0.3f, DESK_TOP, 0.14f}, 0.3f)}, 2},
    {"chair", CHAIR_SEAT, "Living/Chair", false, half_lo(0.26f, 0.26f), half_hi(0.26f, 0.26f),
     {walk(0.0f, 0.55f), CHAIR_TO_SEAT}, 2},
    {"tub", TUB_FLOOR, "Bath/Tub", true, {-0.29f, -0.77f}, {0.29f, 0.77f},
     {walk(0.65f, 0.0f), jump({0.0f, TUB_FLOOR, 0.1f}, 0.5f)}, 2},
    {"vanity", BASIN_TOP, "Bath/Vanity", false, {-0.42f, 0.0f}, {0.42f, 0.5f},
     {walk(0.0f, 0.85f), jump({0.0f, BASIN_TOP, 0.25f}, 0.25f)}, 2},
    {"washer", WASHER_TOP, "Bath/Washer", false, half_lo(0.3f, 0.3f), half_hi(0.3f, 0.3f),
     {walk(0.0f, 0.65f), jump({0.0f, WASHER_TOP, 0.05f}, 0.25f)}, 2},
    {"shower_top", SHOWER_TOP, "Bath/Shower", false, half_lo(0.46f, 0.46f), half_hi(0.46f, 0.46f),
     {walk(0.0f, 0.65f, "Bath/Washer"), jump({0.0f, WASHER_TOP, 0.05f}, 0.25f, "Bath/Washer"),
      jump({0.05f, SHOWER_TOP, 0.05f}, 0.25f)}, 3},
    {"counter", COUNTER_TOP, "Kitchen/Counter", false, {-1.3f, 0.0f}, {1.3f, 0.64f},
     {walk(-1.05f, 0.95f), jump({-1.05f, COUNTER_TOP, 0.34f}, 0.3f)}, 2},
    {"kitchen_chair", KITCHEN_CHAIR_SEAT, "Kitchen/ChairA", false, half_lo(0.21f, 0.21f), half_hi(0.21f, 0.21f),
     {walk(0.5f, 0.05f), jump({0.0f, KITCHEN_CHAIR_SEAT, 0.02f})}, 2},
    {"tree_cave", TREE_CAVE_FLOOR, "Room/CatTree", true, {-0.27f, -0.27f}, {0.07f, 0.07f},
     {walk(-0.1f, 0.5f), jump({-0.1f, TREE_CAVE_FLOOR, -0.08f}, 0.06f)}, 2},
    {"tree_low", TREE_LOW, "Room/CatTree", false, {-0.3f, -0.3f}, {0.1f, 0.1f},
     {TREE_WALK, jump({-0.15f, TREE_LOW, -0.05f}, 0.15f)}, 2},
    {"tree_hammock", TREE_HAMMOCK, "Room/CatTree", false, {-0.2f, 0.05f}, {0.12f, 0.27f},
     {walk(-0.04f, 0.55f), jump({-0.04f, TREE_HAMMOCK, 0.16f}, 0.15f)}, 2},
    {"tree_mid", TREE_MID, "Room/CatTree", false, {-0.24f, -0.21f}, {0.3f, 0.25f},
     {TREE_WALK, TREE_TO_MID}, 2},
    {"tree_high", TREE_HIGH, "Room/CatTree", false, {-0.02f, -0.07f}, {0.32f, 0.27f},
     {TREE_WALK, TREE_TO_MID, TREE_TO_HIGH}, 3},
    {"chair_back", CHAIR_BACK_TOP, "Living/Chair", false, {-0.22f, -0.27f}, {0.22f, -0.17f},
     {walk(0.0f, 0.55f), CHAIR_TO_SEAT, jump({0.0f, CHAIR_BACK_TOP, -0.22f})}, 3},
    {"cat_tree", TREE_TOP, "Room/CatTree", false, {-0.32f, -0.32f}, {0.16f, 0.16f},
     {TREE_WALK, TREE_TO_MID, TREE_TO_HIGH, jump({-0.08f, TREE_TOP, -0.08f}, 0.2f)}, 4},
};
static_assert(std::size(SURFACES) == 22);

// The axis-aligned rectangle around a rectangle of a node's frame carried into the scene.
FloorRect carried_rect(glm::vec2 lo, glm::vec2 hi, const Placement& at) {
    // The 2D corners hold z in their y component. A turned piece gets a rectangle larger than
    // itself: the box's half extents 0.22 by 0.33 at 45 degrees become about 0.39 by 0.39, so
    // points just beside its edges can count as inside.
    const Aabb local = Aabb::from_corners({lo.x, 0.0f, lo.y}, {hi.x, 0.0f, hi.y});
    return FurnitureCatalog::world_rect(local, at.matrix());
}

// Turns the DEFAULT_ARC marker into an empty `arc`. The exact float comparison works because the
// marker is passed along unchanged and never computed with.
SpotLeg make_leg(const glm::vec3& to, bool jump, float arc) {
    SpotLeg leg{to, jump, std::nullopt};
    if (arc != DEFAULT_ARC) leg.arc = arc;
    return leg;
}

// ---- Hiding places -----------------------------------------------------------------------------

constexpr std::string_view BOX_HIDE_LABEL = tr_noop("im Karton");
constexpr std::string_view BLANKET_HIDE_LABEL = tr_noop("unter der Bettdecke");
constexpr std::string_view UNDER_BED_HIDE_LABEL = tr_noop("unter dem Bett");
constexpr std::string_view HEADBOARD_HIDE_LABEL = tr_noop("hinter dem Bett");

// The offset is applied before the turn, in the piece's own frame, so the resulting volume both
// moves and turns with the piece.
glm::mat4 moved(const Placement& at, const glm::vec3& local_offset) {
    return glm::translate(at.matrix(), local_offset);
}

// ---- The build ---------------------------------------------------------------------------------

// Everything one rebuild produces before it goes into the shared table.
struct Built {
    // Indexed by `SpotKey`. An entry means something only when its flag in `has` is set; otherwise
    // it is just the zero it started with.
    std::array<glm::vec3, static_cast<std::size_t>(SpotKey::Count)> points{};
    std::array<bool, static_cast<std::size_t>(SpotKey::Count)> has{};

    void set(SpotKey key, const glm::vec3& p) {
        points[static_cast<std::size_t>(key)] = p;
        has[static_cast<std::size_t>(key)] = true;
    }
    bool present(SpotKey key) const { return has[static_cast<std::size_t>(key)]; }
    // Gives a reference so that `rebuild` can correct a point in place. It does not set the flag,
    // so ask `present` first.
    glm::vec3& at(SpotKey key) { return points[static_cast<std::size_t>(key)]; }
};

// Reads the scene and the floor grid but changes neither. It keeps references to both, so they
// must outlive it, and the grid must already be built when `fixed_surfaces` or `hide_spots` runs.
class Builder {
public:
    Builder(Node& root, const FloorPaths& paths) : _root(root), _paths(paths) {}

    // Empty when the layout has no such node; callers then leave out whatever depends on it. FIXED
    // has to be handled before the node lookup, since it stands for the scene frame and not for a
    // path.
    std::optional<Placement> placement(std::string_view path) const {
        if (path == FIXED) return Placement{};
        const Node* node = _root.get_node(path);
        if (node == nullptr) return std::nullopt;
        return placement_in(*node, _root);
    }

    // A point whose node is missing is not set at all. `Front` is set every time, with the
    // bedroom's spot standing in for an unknown room key.
    void points(Built& out, std::string_view room_key) const {
        for (const PointDef& def : POINTS) {
            if (auto at = placement(def.node)) out.set(def.key, at->apply(def.offset));
        }
        const RoomInfo* room = find_room(room_key);
        out.set(SpotKey::Front, (room != nullptr ? *room : ROOMS[0]).front);
    }

    // Carries each table row into the scene. With the sofa at (-1, 0, -6) and no turn, its bounds
    // become x -2.05 to 0.05 and z -6.48 to -5.52, the walk ends at (-0.65, 0, -5.2) and the jump
    // at x -0.65, z -5.92. A row is dropped whole when its own node or the node of one of its legs
    // is missing, so without the washer there is no `shower_top` even if the shower is there.
    void fixed_surfaces(std::vector<SpotSurface>& out) const {
        for (const SurfaceDef& def : SURFACES) {
            const auto at = placement(def.node);
            if (!at) continue;
            SpotSurface s;
            s.name = def.name;
            s.height = def.height;
            s.bounds = carried_rect(def.lo, def.hi, *at);
            s.enclosure = def.enclosure;
            bool complete = true;
            for (int i = 0; i < def.leg_count; ++i) {
                const LegDef& leg = def.legs[static_cast<std::size_t>(i)];
                // A FIXED leg reuses the surface's placement. Looking FIXED up through `placement`
                // would read the leg as scene coordinates instead.
                const auto leg_at = leg.node == FIXED ? at : placement(leg.node);
                if (!leg_at) {
                    complete = false;
                    break;
                }
                const glm::vec3 to = (def.box_entry && i == 0) ? box_entry(*leg_at) : leg_at->apply(leg.to);
                s.legs[static_cast<std::size_t>(i)] = make_leg(to, leg.jump, leg.arc);
            }
            if (!complete) continue;  // a way up that starts at a missing piece leads nowhere
            s.leg_count = static_cast<std::uint8_t>(def.leg_count);
            out.push_back(std::move(s));
        }
    }

    // Tries the entries in table order and takes the first on free floor. If all are blocked it
    // still returns the first one, and `rebuild` then moves that to the nearest free floor like
    // other walking legs.
    glm::vec3 box_entry(const Placement& box) const {
        for (const glm::vec3& entry : BOX_ENTRIES) {
            const glm::vec3 p = box.apply(entry);
            if (_paths.is_free(p)) return p;
        }
        return box.apply(BOX_ENTRIES[0]);
    }

    // The box and the bed are independent: a missing box leaves the bed's places intact, while a
    // missing bed ends the list after the box. Each entry holds its position in the scene and a
    // volume given by a transform and a size.
    void hide_spots(std::vector<HideSpot>& out) const {
        if (const auto box = placement("Room/Box")) {
            out.push_back({"box", BOX_HIDE_LABEL, box->apply({0.0f, BOX_FLOOR, 0.0f}), box->yaw, glm::vec3(0.0f),
                           moved(*box, {0.0f, 0.16f, 0.0f}), {0.52f, 0.34f, 0.74f}});
        }
        const auto bed = placement("Room/HumanBed");
        if (!bed) return;
        const glm::vec3 blanket_pos = bed->apply({0.12f, HUMAN_BED_TOP, -0.37f});
        // The lump shows where a cat under the blanket is; without it the tap area sits on the cat.
        const auto lump = placement("Room/HumanBed/Blanket/CatLump");
        // Only the lump's position is used, and the transform below has no rotation, so this
        // volume stays aligned with the scene axes even when the bed is turned.
        const glm::vec3 lump_pos = lump ? lump->position : blanket_pos;
        out.push_back({"blanket", BLANKET_HIDE_LABEL, blanket_pos, bed->yaw, glm::vec3(0.0f),
                       glm::translate(glm::mat4(1.0f), lump_pos), {0.45f, 0.3f, 0.7f}});
        // The fifth value is a relative vector, hence `turn` and not `apply`; adding the bed's
        // position would spoil it.
        out.push_back({"under_bed", UNDER_BED_HIDE_LABEL, bed->apply({0.42f, 0.0f, 0.3f}), bed->yaw - PI / 2.0f,
                       bed->turn({0.3f, 0.0f, 0.0f}), moved(*bed, {0.35f, 0.15f, 0.3f}), {0.85f, 0.3f, 1.3f}});
        // The mattress bounds end at z = -1.08, so this point lies 0.37 beyond the head end. For
        // an unturned bed at (0, 0, -2) it is (0.3, 0, -3.45), which `room_at` puts in the living
        // room while the bed is in the bedroom, and the place is left out.
        const glm::vec3 behind = bed->apply({0.3f, 0.0f, -1.45f});
        // A bed pushed against a wall leaves no room behind its head. Walls are thin on the
        // grid, so a point that lands past one is free floor of the next room: that is no
        // place behind the bed either.
        if (_paths.is_free(behind) && room_at(behind) == room_at(bed->position)) {
            out.push_back({"headboard", HEADBOARD_HIDE_LABEL, behind, bed->yaw + PI, bed->turn({0.55f, 0.0f, 0.0f}),
                           moved(*bed, {0.2f, 0.35f, -1.4f}), {1.4f, 0.7f, 0.7f}});
        }
    }

    // Adds one surface and one spot for each usable placed item. It appends to the list that
    // already holds the fixed furniture, so where both hold a point the fixed piece is found
    // first.
    void placed(std::vector<SpotSurface>& surfaces, std::vector<PlacedSpot>& spots) const {
        const Node* group = _root.get_node(PLACED_GROUP);
        if (group == nullptr) return;
        for (const auto& child : group->children()) {
            // A node queued for freeing is still among the children until it is really removed;
            // without this check an item just taken away would keep its surface.
            if (child->is_queued_for_free()) continue;
            const std::optional<PlacedItemInfo> info = read_placed_item(*child);
            if (!info || info->use == nullptr) continue;
            const PlacedUse& use = *info->use;
            const Placement at = placement_in(*child, _root);
            // The middle of the item at its use height. It serves both as the end of the last leg
            // and as the spot's position, so a cat that follows the way up arrives exactly where
            // the use takes place.
            const glm::vec3 inside = at.apply({0.0f, use.height, 0.0f});
            SpotSurface s;
            // The item's uid keeps surfaces of the same kind of item apart, so `surface` can find
            // each by name.
            s.name = "placed_";
            s.name += info->uid;
            s.height = use.height;
            s.bounds = carried_rect(-use.half_size, use.half_size, at);
            s.enclosure = use.enclosure;
            s.legs[0] = make_leg(at.apply(use.approach), false, DEFAULT_ARC);
            // The second leg is a jump or a plain step depending on the item; an arc equal to
            // DEFAULT_ARC leaves the height to the default here too.
            s.legs[1] = make_leg(inside, use.jump, use.arc);
            s.leg_count = 2;
            surfaces.push_back(std::move(s));
            spots.push_back({inside, use.state, use.text});
        }
    }

private:
    Node& _root;
    const FloorPaths& _paths;
};

// The result points into the caller's storage and is valid only as long as that list is neither
// changed nor destroyed.
const SpotSurface* first_surface_holding(std::span<const SpotSurface> surfaces, const glm::vec3& p) {
    for (const SpotSurface& s : surfaces) {
        if (s.holds(p)) return &s;
    }
    return nullptr;
}

}  // namespace

// Height is checked as well as the rectangle because surfaces lie above one another: the levels of
// the cat tree overlap in x and z, and only y tells them apart.
bool SpotSurface::holds(const glm::vec3& point) const {
    return std::abs(point.y - height) < ON_SURFACE_TOLERANCE && bounds.contains({point.x, point.z});
}

// Call it again whenever furniture or items have changed, as nothing here follows the scene by
// itself. Pointers obtained earlier from `surface`, `surface_at` or `hide_spot` must not be used
// afterwards, because the lists behind them are replaced.
void SpotTable::rebuild(Node& home_root, std::string_view room_key) {
    // Has to come first: the choice of the box entry, the place behind the bed and all the
    // `nearest_free` calls below read this grid.
    build_floor_grid(home_root, _paths);
    _built = true;

    const Builder builder(home_root, _paths);
    Built built;
    builder.points(built, room_key);
    Node* roll = home_root.get_node("Room/ToiletPaper");
    std::vector<SpotSurface> surfaces;
    // The extra four leave room for some placed items without reallocating; more than that still
    // works.
    surfaces.reserve(std::size(SURFACES) + 4);
    builder.fixed_surfaces(surfaces);
    std::vector<HideSpot> hides;
    builder.hide_spots(hides);
    std::vector<PlacedSpot> placed;
    // Must run before the check on movable things, or a laptop lying on a placed item would find
    // no surface under it and be dropped to the floor.
    builder.placed(surfaces, placed);

    // Approach points a cat must reach on foot. A raised spot (shoes put on the bed) is no
    // approach on the floor and is left to the rule for movable things below.
    for (SpotKey key : FREE_APPROACHES) {
        if (!built.present(key)) continue;
        glm::vec3& p = built.at(key);
        // Shoes are in both lists. On the floor they are handled here as an approach point; raised
        // ones are skipped, since `nearest_free` deals with floor positions.
        if (key == SpotKey::Shoes && p.y >= FLOOR_LEVEL) continue;
        p = _paths.nearest_free(p);
    }
    for (SpotSurface& s : surfaces) {
        if (s.leg_count == 0) continue;
        SpotLeg& first = s.legs[0];
        // Only a walk that ends on the floor is moved. Jump targets keep their exact place on the
        // furniture, even though the floor grid may count that area as blocked.
        if (!first.jump && first.to.y < FLOOR_LEVEL) first.to = _paths.nearest_free(first.to);
    }
    // Things that may stand on furniture keep a raised spot only where a cat can lie on it;
    // one left floating drops to the floor straight beneath.
    for (SpotKey key : MOVABLE_ITEMS) {
        if (!built.present(key)) continue;
        glm::vec3& p = built.at(key);
        // A spot on the floor needs no support, and a raised one is kept if some surface, fixed or
        // placed, holds it. Otherwise x and z are kept, y becomes 0 and the result is moved to
        // free floor if needed.
        if (p.y < FLOOR_LEVEL || first_surface_holding(surfaces, p) != nullptr) continue;
        p = _paths.nearest_free({p.x, 0.0f, p.z});
    }

    for (std::size_t i = 0; i < POINT_COUNT; ++i) {
        // Points are merged into the table, unlike the lists below, which are replaced whole. A
        // key not produced this time keeps its earlier value and flag.
        if (!built.has[i]) continue;
        _points[i] = built.points[i];
        _has_point[i] = true;
    }
    _toilet_paper = Handle<Node>(roll);
    _surfaces = std::move(surfaces);
    _hide_spots = std::move(hides);
    _placed_spots = std::move(placed);
}

// Returns the origin for a point that is not set. The origin is also a valid place in the bedroom,
// so a caller who needs to tell the two apart must ask `has`. The range check keeps
// `SpotKey::Count` from indexing past the arrays.
glm::vec3 SpotTable::point(SpotKey key) const {
    const auto i = static_cast<std::size_t>(key);
    return i < POINT_COUNT && _has_point[i] ? _points[i] : glm::vec3(0.0f);
}

// An unknown name gives the origin too, just like a known point that is not set.
glm::vec3 SpotTable::point(std::string_view key) const {
    const std::optional<SpotKey> k = find_spot_key(key);
    return k ? point(*k) : glm::vec3(0.0f);
}

// Overrides the spot from the room table until the next `rebuild`, which always writes `Front`
// again from its room key. Call it after the rebuild, not before.
void SpotTable::set_front(const glm::vec3& front) {
    const auto i = static_cast<std::size_t>(SpotKey::Front);
    _points[i] = front;
    _has_point[i] = true;
}

bool SpotTable::has(SpotKey key) const {
    const auto i = static_cast<std::size_t>(key);
    return i < POINT_COUNT && _has_point[i];
}

// Point names are tried first, then the names of the table's other contents. The four list names
// report only that a rebuild has taken place, so they are true even when the list in question is
// empty.
bool SpotTable::has(std::string_view key) const {
    if (const std::optional<SpotKey> k = find_spot_key(key)) return has(*k);
    if (key == "toilet_paper") return toilet_paper() != nullptr;
    if (key == "paths" || key == "surfaces" || key == "hide_spots" || key == "placed_spots") return _built;
    if (key == "toys") return _toys != nullptr;
    if (key == "daytime") return !_daytime.empty();
    if (key == "weather") return !_weather.empty();
    return false;
}

// Null when the piece was missing from the layout at the last rebuild, so a name from the fixed
// table is no guarantee of a result.
const SpotSurface* SpotTable::surface(std::string_view name) const {
    for (const SpotSurface& s : _surfaces) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

// Uses the same search as `rebuild`, so a movable thing's raised spot that was kept there for its
// surface is also found here.
const SpotSurface* SpotTable::surface_at(const glm::vec3& point) const { return first_surface_holding(_surfaces, point); }

// The id is the `kind` given in `Builder::hide_spots`. Expect null even for known ids:
// "headboard", for one, comes and goes with the position of the bed.
const HideSpot* SpotTable::hide_spot(std::string_view id) const {
    for (const HideSpot& h : _hide_spots) {
        if (h.kind == id) return &h;
    }
    return nullptr;
}

// Setting an empty text makes `has("daytime")` false again; the weather below works the same way.
// A rebuild leaves both untouched.
void SpotTable::set_daytime(std::string_view daytime) { _daytime.assign(daytime); }
void SpotTable::set_weather(std::string_view weather) { _weather.assign(weather); }

}  // namespace fellnest
