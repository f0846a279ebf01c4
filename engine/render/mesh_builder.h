// Procedural geometry: the primitive shapes props and placeholders are made of, and merging
// transformed pieces into one triangle list, so a whole cat tree can be one surface.
//
// Every shape is centred on the origin with y up, its front faces wind counter-clockwise seen
// from outside, its normals point outwards and are smooth where the shape is round. Sizes are
// full extents in metres; negative sizes count as their magnitude, and segment counts below a
// shape's minimum are raised to it. UVs run 0..1 on each flat face and around round shapes,
// with v = 0 at the top.
#pragma once

#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.h"

namespace fellnest {

Geometry make_box(const glm::vec3& size);
// Lies in the x-z plane facing +y; `subdivisions` adds inner grid lines (x, z).
Geometry make_plane(const glm::vec2& size, const glm::ivec2& subdivisions = {0, 0});
// Stands in the x-y plane facing +z: a picture, a label card, a window pane.
Geometry make_quad(const glm::vec2& size);
// `height` is the full height along y, so a sphere can be squashed into an egg or a cushion;
// radial segments at least 3, rings at least 2.
Geometry make_sphere(float radius, float height, int radial_segments = 32, int rings = 16);
// From y = -height / 2 (bottom radius) to +height / 2 (top radius); a radius of 0 leaves a point
// and no cap there. At least 3 sides.
Geometry make_cylinder(float top_radius, float bottom_radius, float height, int sides = 32,
                       bool cap_top = true, bool cap_bottom = true);
// Base at y = -height / 2, tip at +height / 2.
Geometry make_cone(float radius, float height, int sides = 32);
// `height` is the full height including both rounded ends, at least 2 * radius. `rings` per
// rounded end, at least 1.
Geometry make_capsule(float radius, float height, int radial_segments = 32, int rings = 8);
// A box whose edges and corners are rounded with `radius` (at most half the smallest side)
// in `segments` steps per quarter circle, at least 1.
Geometry make_rounded_box(const glm::vec3& size, float radius, int segments = 4);

// Appends `piece` carried by `transform` to `into`. Normals follow the inverse transpose of the
// transform, and a mirroring transform reverses the piece's winding so its faces stay in front.
// With `color`, the piece's vertices are tinted by it (vertex colours, white where the piece
// had none). A vertex array that only one side has is filled in for the other side's vertices
// (normal +y, UV 0, colour white, weight 1 on joint 0), so the result always fits together.
void append_geometry(Geometry& into, const Geometry& piece,
                     const glm::mat4& transform = glm::mat4(1.0f),
                     std::optional<glm::vec4> color = std::nullopt);

}  // namespace fellnest
