// Triangle meshes: the CPU side of what the renderer uploads and draws.
//
// A mesh holds surfaces; each surface is one triangle list with its own material (a sofa's frame
// and its cushions). Meshes are shared through std::shared_ptr by every instance that shows them
// (both kitchen chairs show one chair mesh), so per-piece looks belong on the MeshInstance.
//
// Conventions: y up, right-handed, front faces wind counter-clockwise seen from outside; UV
// (0, 0) is the top left of a picture, as picture files store it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <glm/ext/vector_uint4_sized.hpp>

#include "engine/render/aabb.h"
#include "engine/render/material.h"

namespace fellnest {

// The vertex and index arrays of one triangle list. Positions are required; every other vertex
// array is either empty (absent) or exactly as long as `positions`.
struct Geometry {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    // Skinning: four bone indices and their weights per vertex (weights sum to 1).
    std::vector<glm::u16vec4> joints;
    std::vector<glm::vec4> weights;
    // Three per triangle, each below positions.size().
    std::vector<std::uint32_t> indices;

    std::size_t vertex_count() const { return positions.size(); }
    std::size_t triangle_count() const { return indices.size() / 3; }
};

// Empty when the arrays fit together; otherwise what is wrong with them, for a log line.
std::string geometry_problem(const Geometry& g);
// The box around all positions (empty for no vertices).
Aabb bounds_of(const Geometry& g);

struct Surface {
    Geometry geometry;
    std::shared_ptr<Material> material;  // may be null: the renderer shows a plain default
    Aabb aabb;  // of geometry.positions, kept by the mesh
    // The mesh's change count when this surface's triangles last changed; the GPU side keeps
    // the version it uploaded and uploads again when they differ.
    std::uint64_t version = 0;
};

class Mesh {
public:
    Mesh() = default;
    // One surface; an empty mesh if the geometry does not fit together.
    Mesh(Geometry geometry, std::shared_ptr<Material> material);

    std::size_t surface_count() const { return _surfaces.size(); }
    // Precondition: index < surface_count().
    const Surface& surface(std::size_t index) const;
    const std::shared_ptr<Material>& surface_material(std::size_t index) const;
    // Index of the first surface whose material carries `name`, or -1.
    int find_surface_by_material(std::string_view name) const;

    // Appends a surface. Geometry whose arrays do not fit together (see geometry_problem) is
    // refused: false, and the mesh is unchanged, because the GPU side would read past its ends.
    bool add_surface(Geometry geometry, std::shared_ptr<Material> material);
    // Replaces a surface's triangles (rebuilt grass, a refilled bowl), keeping its material.
    // False for a bad index or geometry that does not fit together.
    bool set_surface_geometry(std::size_t index, Geometry geometry);
    void set_surface_material(std::size_t index, std::shared_ptr<Material> material);
    void clear();

    // Union of the surfaces' boxes.
    const Aabb& aabb() const { return _aabb; }
    // Counts every change of triangles (added, replaced or removed surfaces).
    std::uint64_t version() const { return _version; }

private:
    void _refresh_aabb();

    std::vector<Surface> _surfaces;
    Aabb _aabb;
    std::uint64_t _version = 0;
};

}  // namespace fellnest
