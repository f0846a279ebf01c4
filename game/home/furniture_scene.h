// The furniture catalog at work on the home scene: stored entries applied to the pieces'
// nodes, recolouring, the bowls' name tags, and the geometry that the home scene and furnish
// mode share (a piece's footprint and its rectangle on the floor). Headless: no GL needed.
#pragma once

#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/value.h"
#include "engine/render/aabb.h"
#include "engine/scene/node.h"
#include "game/data/furniture_catalog.h"
#include "game/home/floor_rect.h"

namespace fellnest {

namespace FurnitureCatalog {

// The flat text that each bowl ("Wet", "Dry") of the bowls node carries.
inline constexpr std::string_view NAME_TAG_NODE = "NameTag";
// Parts whose lowest point is higher than this above a piece's origin (things on a table top,
// a lamp on a sideboard) are not part of its footprint.
inline constexpr float FOOTPRINT_MAX_BOTTOM = 0.25f;

// Applies every stored entry whose id is in ITEMS and whose node exists under `home` (the home
// scene's root); others are ignored.
void apply_all(Node& home, const Value::Object& furniture);
// Position and rotation (only when the entry has both x and z; its "y" only for small pieces,
// otherwise the node keeps its height; the turn replaces the node's yaw and keeps any tilt),
// every stored colour, and for the bowls the name tag. Works on any node: an id not in ITEMS
// is treated as a large piece without a name tag.
void apply(Node& node, std::string_view item_id, const Value& entry);
void apply(Node& node, std::string_view item_id, const FurnitureEntry& entry);

// Every surface of every mesh at or below `node` whose own material is called `material` shows
// a private copy of it with the albedo set to `hex` ("RRGGBB", or "#RRGGBB"); a text that does
// not read as a colour keeps the material's own colour in the copy. "" shows the model's own
// material again. Copies sit on the mesh instance, so pieces sharing a mesh keep their colours.
void recolor(Node& node, std::string_view material, std::string_view hex);

// Writes `text` on the bowls' children "Wet" and "Dry" that exist, as flat text lying at
// NAME_TAG_OFFSET; "" hides it.
void set_name_tag(Node& bowls, std::string_view text);

// The box, in `node`'s own frame, around its visible meshes (the node itself included when it
// is one) whose lowest point is at most FOOTPRINT_MAX_BOTTOM above its origin; empty if none.
Aabb local_footprint(const Node& node);
// The rectangle around the footprint's four bottom corners carried by `transform`.
FloorRect world_rect(const Aabb& footprint, const glm::mat4& transform);

// "c7453f" or "#c7453f" to 0..1 channels; false (and `out` untouched) for anything else.
bool parse_hex_color(std::string_view hex, glm::vec3& out);

}  // namespace FurnitureCatalog

}  // namespace fellnest
