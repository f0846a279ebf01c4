/*
 * Turns the scene's furniture into floor rectangles and hands them, with the walls and rooms, to
 * the floor grid. build_floor_grid drives the rest: collect_obstacles asks ground_footprint for
 * each node's rectangle, and flat_floor gives the outer bounds. Nothing is kept between calls, so
 * a moved piece counts only once the grid is built again.
 */
#include "game/home/spot_table_grid.h"

#include <array>

#include <glm/common.hpp>

#include "engine/render/mesh_walk.h"
#include "game/home/placed_item.h"
#include "game/home/rooms.h"
#include "game/home/spot_table_layout.h"
#include "game/home/wall_rects.h"

namespace fellnest {

namespace {

// Rounding along a chain of transforms must not lift a part resting exactly at the limit.
constexpr float BOTTOM_TOLERANCE = 1e-4f;

// Checks the node and its ancestors up to, but not including, `space`, so a hidden parent hides
// the piece too.
bool shown_below(const Node& node, const Node& space) {
    for (const Node* n = &node; n != nullptr && n != &space; n = n->parent()) {
        if (!n->visible()) return false;
    }
    return true;
}

}  // namespace

FloorRect ground_footprint(const Node& node, const Node& space) {
    FloorRect rect;
    if (!shown_below(node, space)) return rect;
    Aabb ground;
    for_each_mesh_instance(node, Walk::Visible, [&](const MeshInstance& mi) {
        const Aabb own = mi.aabb();
        if (own.empty()) return;
        const Aabb in_space = own.transformed(transform_to(mi, &space));
        // The whole box is merged once its bottom is low enough: a table leg starting at 0 counts,
        // a top starting at 0.7 does not.
        if (in_space.min.y <= OBSTACLE_MAX_BOTTOM + BOTTOM_TOLERANCE) ground.merge(in_space);
    });
    if (ground.empty()) return rect;
    return {{ground.min.x, ground.min.z}, {ground.max.x, ground.max.z}};
}

void collect_obstacles(const Node& home_root, std::vector<FloorRect>& out) {
    out.assign(WALL_RECTS.begin(), WALL_RECTS.end());
    const auto add = [&](const Node& node) {
        const FloorRect r = ground_footprint(node, home_root);
        if (!r.empty()) out.push_back(r);
    };
    for (std::string_view path : OBSTACLES) {
        if (const Node* node = home_root.get_node(path)) add(*node);
    }
    if (const Node* placed = home_root.get_node(PLACED_GROUP)) {
        for (const auto& child : placed->children()) {
            // A node queued for freeing is still among the children but must no longer block the
            // floor.
            if (!child->is_queued_for_free()) add(*child);
        }
    }
}

FloorRect flat_floor() {
    FloorRect floor = ROOMS[0].rect;
    for (const RoomInfo& room : ROOMS) {
        floor.min = glm::min(floor.min, room.rect.min);
        floor.max = glm::max(floor.max, room.rect.max);
    }
    return floor;
}

void build_floor_grid(const Node& home_root, FloorPaths& paths) {
    std::vector<FloorRect> obstacles;
    obstacles.reserve(WALL_RECTS.size() + OBSTACLES.size() + 8);
    collect_obstacles(home_root, obstacles);
    std::array<FloorRect, ROOMS.size()> rooms;
    for (std::size_t i = 0; i < ROOMS.size(); ++i) rooms[i] = ROOMS[i].rect;
    paths.setup(flat_floor(), obstacles, rooms);
}

}  // namespace fellnest
