// The floor grid of the home scene: the walls, the ground footprints of the furniture and of
// the placed items, and the four rooms as the walkable floor.
#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "game/home/floor_paths.h"
#include "game/home/floor_rect.h"

namespace fellnest {

// The (x, z) extent, in `space`'s coordinates, of the visible meshes with geometry at or
// below `node` whose lowest point lies no higher than OBSTACLE_MAX_BOTTOM; empty when there
// are none or `node` itself is hidden.
FloorRect ground_footprint(const Node& node, const Node& space);

// WALL_RECTS, then the ground footprint of each node of OBSTACLES that exists, then that of
// each child of the "Placed" group (leaving out one on its way out); empty footprints add
// nothing. `out` is overwritten.
void collect_obstacles(const Node& home_root, std::vector<FloorRect>& out);

// The rectangle around the four rooms.
FloorRect flat_floor();

// Sets `paths` up over the flat with the obstacles under `home_root`.
void build_floor_grid(const Node& home_root, FloorPaths& paths);

}  // namespace fellnest
