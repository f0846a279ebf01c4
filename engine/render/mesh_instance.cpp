/*
 * Resolves one instance's bounds and surface materials from a shared mesh plus its own overrides.
 * Setting the mesh, skin or skeleton bumps one shared counter, even when the value is unchanged.
 */
#include "engine/render/mesh_instance.h"

#include <utility>

#include "engine/render/skeleton_3d.h"

namespace fellnest {

MeshInstance::MeshInstance(std::string_view name, std::shared_ptr<Mesh> mesh)
    : Node(name), _mesh(std::move(mesh)) {}

void MeshInstance::set_mesh(std::shared_ptr<Mesh> mesh) {
    _mesh = std::move(mesh);
    ++_skin_version;
}

Aabb MeshInstance::aabb() const {
    if (!_mesh) return Aabb();
    if (_skin == nullptr || skeleton() == nullptr) return _mesh->aabb();
    return _bounds.posed(*this);
}

void MeshInstance::set_skin(std::shared_ptr<const Skin> skin) {
    _skin = std::move(skin);
    ++_skin_version;
}

void MeshInstance::set_skeleton(Skeleton3D* skeleton) {
    _skeleton = skeleton;
    // Taken together with the pointer, since skeleton() checks this token before handing the
    // pointer out.
    _skeleton_life = skeleton != nullptr ? skeleton->life_token() : LifeToken();
    ++_skin_version;
}

void MeshInstance::set_surface_override_material(std::size_t index, std::shared_ptr<Material> material) {
    // Clearing never grows the list and also trims empty slots at its end: with overrides on 0 and
    // 2, clearing 2 drops slot 1 too, leaving size 1.
    if (!material) {
        if (index < _overrides.size()) _overrides[index].reset();
        while (!_overrides.empty() && !_overrides.back()) _overrides.pop_back();
        return;
    }
    if (index >= _overrides.size()) _overrides.resize(index + 1);
    _overrides[index] = std::move(material);
}

std::shared_ptr<Material> MeshInstance::surface_override_material(std::size_t index) const {
    return index < _overrides.size() ? _overrides[index] : nullptr;
}

std::shared_ptr<Material> MeshInstance::active_material(std::size_t index) const {
    // An override past the current mesh's last surface stays stored but is not returned here.
    if (!_mesh || index >= _mesh->surface_count()) return nullptr;
    if (index < _overrides.size() && _overrides[index]) return _overrides[index];
    return _mesh->surface_material(index);
}

}  // namespace fellnest
