// Meshing a closed implicit surface once, for the cat's body: surface nets on a fine grid (only
// near the surface), then an isotropic remesh towards an edge length that varies over the body
// (fine on the face, coarse on the flanks), every vertex kept on the surface. The result is a
// welded, consistently wound triangle mesh whose triangles are close to equilateral, which the
// fur shells and the skinning both like.
//
// Everything runs in a fixed order with no hashing of pointers, so the same field gives the
// same mesh, bit for bit, on every run.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

namespace fellnest::catgen {

// Negative inside, positive outside, roughly the distance to the surface near it.
using Field = std::function<float(glm::vec3)>;
// The wanted edge length at a point.
using Sizing = std::function<float(glm::vec3)>;

struct TriMesh {
    std::vector<glm::vec3> positions;
    std::vector<std::array<std::uint32_t, 3>> triangles;  // counter-clockwise seen from outside
};

// Surface nets over the box [lo, hi] with cubic cells of `cell`. Grid values are computed only
// in blocks that can hold the surface, so `field` must not overstate distances. Where a part is
// thinner than a cell and two sheets meet in one cell, the sheets are split apart, so the
// result is always a closed manifold.
TriMesh surface_nets(const Field& field, glm::vec3 lo, glm::vec3 hi, float cell);

// Splits, collapses, flips and tangential smoothing towards `sizing`. Splitting is for small
// refinements (a sheet finer than the grid could show); the input should be close to the
// sizing already.
void remesh(TriMesh& mesh, const Field& field, const Sizing& sizing, int rounds);

// Moves `p` onto the zero set along the field's gradient.
glm::vec3 project_to_surface(const Field& field, glm::vec3 p);
// The unit outward normal from the field's gradient.
glm::vec3 field_normal(const Field& field, glm::vec3 p);

// Edges used by exactly two triangles each, and no more than two: true for a closed mesh.
bool is_closed_manifold(const TriMesh& mesh);

}  // namespace fellnest::catgen
