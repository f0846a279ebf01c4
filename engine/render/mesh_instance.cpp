#include "engine/render/mesh_instance.h"

#include <utility>

namespace fellnest {

MeshInstance::MeshInstance(std::string_view name, std::shared_ptr<Mesh> mesh)
    : Node(name), _mesh(std::move(mesh)) {}

void MeshInstance::set_surface_override_material(std::size_t index, std::shared_ptr<Material> material) {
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
    if (!_mesh || index >= _mesh->surface_count()) return nullptr;
    if (index < _overrides.size() && _overrides[index]) return _overrides[index];
    return _mesh->surface_material(index);
}

}  // namespace fellnest
