/*
 * Keeps a mesh's surfaces, boxes and version numbers in step. Geometry is checked before anything
 * is stored, so a refusal leaves the mesh as it was, and each accepted geometry takes the next
 * number of one mesh-wide counter as its surface's version. Changing a material leaves that
 * counter alone.
 */
#include "engine/render/mesh.h"

#include <cassert>
#include <utility>

namespace fellnest {

namespace {
template <class T>
bool fits(const std::vector<T>& attribute, std::size_t vertices) {
    return attribute.empty() || attribute.size() == vertices;
}
}  // namespace

std::string geometry_problem(const Geometry& g) {
    const std::size_t n = g.positions.size();
    if (!fits(g.normals, n)) return "normals do not match the vertex count";
    if (!fits(g.uvs, n)) return "UVs do not match the vertex count";
    if (!fits(g.colors, n)) return "colours do not match the vertex count";
    if (!fits(g.joints, n)) return "joints do not match the vertex count";
    if (!fits(g.weights, n)) return "weights do not match the vertex count";
    if (g.joints.empty() != g.weights.empty()) return "joints and weights come together";
    if (g.indices.size() % 3 != 0) return "index count is not a multiple of three";
    // With 4 vertices the highest valid index is 3. Without vertices any index is refused, while a
    // wholly empty geometry passes.
    for (std::uint32_t i : g.indices) {
        if (i >= n) return "an index points past the last vertex";
    }
    return {};
}

Aabb bounds_of(const Geometry& g) {
    Aabb box;
    for (const glm::vec3& p : g.positions) box.expand(p);
    return box;
}

Mesh::Mesh(Geometry geometry, std::shared_ptr<Material> material) {
    add_surface(std::move(geometry), std::move(material));
}

const Surface& Mesh::surface(std::size_t index) const {
    assert(index < _surfaces.size());
    return _surfaces[index];
}

const std::shared_ptr<Material>& Mesh::surface_material(std::size_t index) const {
    return surface(index).material;
}

int Mesh::find_surface_by_material(std::string_view name) const {
    for (std::size_t i = 0; i < _surfaces.size(); ++i) {
        const Material* m = _surfaces[i].material.get();
        if (m && m->name == name) return static_cast<int>(i);
    }
    return -1;
}

bool Mesh::add_surface(Geometry geometry, std::shared_ptr<Material> material) {
    if (!geometry_problem(geometry).empty()) return false;
    Surface s;
    // Measured before the geometry is moved from on the next line.
    s.aabb = bounds_of(geometry);
    s.geometry = std::move(geometry);
    s.material = std::move(material);
    s.version = ++_version;
    _aabb.merge(s.aabb);
    _surfaces.push_back(std::move(s));
    return true;
}

bool Mesh::set_surface_geometry(std::size_t index, Geometry geometry) {
    if (index >= _surfaces.size() || !geometry_problem(geometry).empty()) return false;
    Surface& s = _surfaces[index];
    s.aabb = bounds_of(geometry);
    s.geometry = std::move(geometry);
    // With two surfaces at versions 1 and 2, replacing the first gives it 3, so the number differs
    // from both earlier ones.
    s.version = ++_version;
    // Merging can only grow a box, so the union is rebuilt from all surfaces in case the new
    // geometry is smaller.
    _refresh_aabb();
    return true;
}

void Mesh::set_surface_material(std::size_t index, std::shared_ptr<Material> material) {
    assert(index < _surfaces.size());
    if (index < _surfaces.size()) _surfaces[index].material = std::move(material);
}

void Mesh::clear() {
    if (_surfaces.empty()) return;
    _surfaces.clear();
    _aabb = Aabb();
    // The counter goes on instead of returning to 0, so a surface added later does not repeat the
    // version of a removed one.
    ++_version;
}

void Mesh::_refresh_aabb() {
    _aabb = Aabb();
    for (const Surface& s : _surfaces) _aabb.merge(s.aabb);
}

}  // namespace fellnest
