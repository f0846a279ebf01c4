// The soft shapes furniture is made of, beyond the engine's primitives: profiles turned around
// rounded rectangles (bowls, pots, basins, tubs, bolsters, platforms with bevelled edges),
// puffy cushions, draped cloth, tubes bent along a path, leaves, and a panel with a round hole.
//
// Conventions as in engine/render/mesh_builder.h: y up, faces wind counter-clockwise seen from
// outside, normals point outwards and are smooth wherever the shape is round. Every triangle is
// wound to agree with its normals, so callers only need to get the normals right.
#pragma once

#include <functional>
#include <span>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.h"

namespace fellnest::props {

// A rectangle with rounded corners in the x-z plane around the origin. A radius equal to both
// half sizes gives a circle.
struct RoundRect {
    float half_x = 0.5f;
    float half_z = 0.5f;
    float radius = 0.05f;
    int corner_segments = 6;
};

// One point of a profile: `offset` pushes the rounded rectangle outwards (negative: inwards, at
// most down to its corner radius), `y` is the height. A crease keeps a sharp edge there.
struct ProfilePoint {
    float offset = 0.0f;
    float y = 0.0f;
    bool crease = false;
};

struct LatheOptions {
    bool closed = false;  // the last point joins the first (a bolster's round cross-section)
    // A flat fill of the outline at the first or last point: +1 faces up, -1 faces down, 0 none.
    int cap_start = 0;
    int cap_end = 0;
};

// Sweeps `profile` around `base`. The outside of the surface lies to the right of the
// profile's direction in (offset, y): walk a bowl up its outer wall, in over the rim, down the
// inner wall and in along its floor.
Geometry make_lathe(const RoundRect& base, std::span<const ProfilePoint> profile,
                    const LatheOptions& options = {});

// A round bolster: a tube of `tube_radius` whose centre line runs around `base` at height
// `center_y`; `squash` < 1 makes its cross-section lower than wide.
Geometry make_bolster(const RoundRect& base, float tube_radius, float center_y, float squash = 1.0f,
                      int profile_segments = 16);

// A slab with softly rounded edges between heights `bottom` and `top` (a platform, a table
// top, a seat cushion): `bevel` is the radius of its edge.
Geometry make_slab(const RoundRect& outline, float bottom, float top, float bevel, int bevel_segments = 4);

// A puffy cushion or pillow of the full size given, centred on the origin: the plan squares off
// as `plan_exponent` falls towards 0 (about 0.25 for a pillow), the sides round off as
// `side_exponent` rises towards 1; `pinch` thins the corners like a stuffed pillow's.
Geometry make_cushion(const glm::vec3& size, float side_exponent = 0.6f, float plan_exponent = 0.3f,
                      float pinch = 0.0f, int segments = 28);

// A surface over the grid (u, v) in [0, 1]^2 with `nu` x `nv` cells. Normals come from the
// grid; `flip` turns them (and the faces) round. `wrap_u` joins u = 1 to u = 0. With `color`,
// each vertex gets a colour too.
using SurfaceFn = std::function<glm::vec3(float u, float v)>;
using ColorFn = std::function<glm::vec4(float u, float v)>;
Geometry make_param_surface(int nu, int nv, const SurfaceFn& fn, bool flip = false, bool wrap_u = false,
                            const ColorFn& color = nullptr);
// The same surface with a thickness: the far side lies `thickness` behind it (against its
// normals) and the rim joins the two, so a blanket's edge reads as a padded hem.
Geometry make_thick_sheet(int nu, int nv, const SurfaceFn& fn, float thickness, bool flip = false);

// Cloth lying over a rectangle at height `top` (a duvet on a mattress, a throw on a sofa's
// arm): flat on top with a little quilted puff, turning over the edges with `edge_radius` and
// hanging `drop` below the top on the sides asked for, in folds that deepen towards the hem.
// Back is the -z end, front the +z end.
struct Drape {
    float half_x = 0.5f;
    float z_from = -0.5f;
    float z_to = 0.5f;
    float top = 0.5f;
    float edge_radius = 0.04f;
    float drop = 0.2f;
    bool drop_left = true;
    bool drop_right = true;
    bool drop_back = false;
    bool drop_front = true;
    float fold_depth = 0.012f;
    float fold_length = 0.2f;
    float fold_phase = 0.0f;
    float puff = 0.004f;
    float puff_size = 0.3f;
    float thickness = 0.03f;
    int cells_x = 40;
    int cells_z = 40;
};
Geometry make_drape(const Drape& d);

// A tube along a path: rings of `sides` around each point, `radius` across and `radius *
// flatten` along `up` (when `up` is not zero; otherwise the rings turn with the path).
struct TubePoint {
    glm::vec3 p{0.0f};
    float radius = 0.01f;
};
Geometry make_tube(std::span<const TubePoint> path, int sides = 12, bool cap_start = true, bool cap_end = true,
                   float flatten = 1.0f, const glm::vec3& up = glm::vec3(0.0f));

// A leaf lying along +z from its stalk at the origin, facing up: `width` at its widest, which
// sits at `widest` (0..1) of its length; `fold` lifts its edges above the midrib, `droop`
// bends its tip down. Coloured darker at the edges than along the midrib.
struct LeafShape {
    float length = 0.2f;
    float width = 0.1f;
    float widest = 0.4f;
    float fold = 0.01f;
    float droop = 0.03f;
    glm::vec4 midrib{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 edge{0.8f, 0.85f, 0.8f, 1.0f};
};
Geometry make_leaf(const LeafShape& shape, int along = 10, int across = 4);

// A panel in the x-y plane, centred on the origin and `thickness` deep in z, with a round hole
// through it at `hole_center` (relative to the panel's centre): the doorway of a cat cave.
Geometry make_panel_with_hole(const glm::vec2& size, float thickness, const glm::vec2& hole_center,
                              float hole_radius, int segments = 40);

// Winds every triangle of `g` so that it faces the way its vertices' normals point, and drops
// triangles without area.
void orient_to_normals(Geometry& g);

}  // namespace fellnest::props
