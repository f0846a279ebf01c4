// A node that shows a mesh. The mesh is shared; what belongs to this one piece (its own colours,
// whether it throws a shadow) lives here, so two chairs of one mesh can wear different cushions.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/render/aabb.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader_parameters.h"
#include "engine/render/skin.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"

namespace fellnest {

class Skeleton3D;

enum class CastShadow {
    Off,          // lit, but throws no shadow (thin decoration, text lying on a bowl)
    On,
    ShadowsOnly,  // never drawn itself, only its shadow (a stand-in for a detailed model)
};

class MeshInstance : public Node {
public:
    explicit MeshInstance(std::string_view name = "MeshInstance", std::shared_ptr<Mesh> mesh = nullptr);

    const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
    // Overrides stay by surface index, so a mesh rebuilt with the same surfaces keeps them.
    void set_mesh(std::shared_ptr<Mesh> mesh);

    // Shows `material` on surface `index` of this instance only; nullptr removes the override.
    void set_surface_override_material(std::size_t index, std::shared_ptr<Material> material);
    // The override of a surface, or nullptr.
    std::shared_ptr<Material> surface_override_material(std::size_t index) const;
    // What the surface shows: the override, else the mesh's own material (nullptr when there is
    // no such surface or neither has one).
    std::shared_ptr<Material> active_material(std::size_t index) const;
    std::size_t surface_count() const { return _mesh ? _mesh->surface_count() : 0; }

    CastShadow cast_shadow() const { return _cast_shadow; }
    void set_cast_shadow(CastShadow mode) { _cast_shadow = mode; }

    // The mesh's box in this node's coordinates; empty without a mesh. A skinned piece's box
    // follows its pose (see SkinBounds).
    Aabb aabb() const;

    // ---- Skinning (skin.h) ---------------------------------------------------------------------
    // The mesh's joints hang on `skeleton`'s bones through `skin`. Both are needed; without
    // either, or once the skeleton is freed, the piece shows its rest pose.
    void set_skin(std::shared_ptr<const Skin> skin);
    const std::shared_ptr<const Skin>& skin() const { return _skin; }
    // Held weakly: a skeleton that is freed stops being followed.
    void set_skeleton(Skeleton3D* skeleton);
    Skeleton3D* skeleton() const { return _skeleton_life.alive() ? _skeleton : nullptr; }
    // Whether the piece is drawn posed: skin and skeleton present, and the skin covers every
    // joint the mesh names.
    bool is_skinned() const { return _skin != nullptr && skeleton() != nullptr && _bounds.usable(*this); }
    // Counts changes of mesh, skin and skeleton, for whoever keeps something made from them.
    std::uint64_t skin_version() const { return _skin_version; }

    // Per-instance shader parameters, read by every pass of every surface of this instance:
    // one write moves the fur of all shells. Where a pass's own parameters carry the same name,
    // this value wins. Replacing a value that is already set allocates nothing.
    void set_instance_parameter(std::string_view name, ShaderValue value) { _instance_parameters.set(name, std::move(value)); }
    template <class T>
        requires std::is_floating_point_v<T>
    void set_instance_parameter(std::string_view name, T value) {
        _instance_parameters.set(name, value);
    }
    // nullptr when not set.
    const ShaderValue* instance_parameter(std::string_view name) const { return _instance_parameters.find(name); }
    const ShaderParameters& instance_parameters() const { return _instance_parameters; }
    bool clear_instance_parameter(std::string_view name) { return _instance_parameters.remove(name); }

private:
    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<const Skin> _skin;
    // A raw pointer with its life token: a Handle would need the skeleton's full type here.
    Skeleton3D* _skeleton = nullptr;
    LifeToken _skeleton_life;
    SkinBounds _bounds;
    std::uint64_t _skin_version = 1;
    std::vector<std::shared_ptr<Material>> _overrides;  // by surface; grows on demand
    ShaderParameters _instance_parameters;
    CastShadow _cast_shadow = CastShadow::On;
};

}  // namespace fellnest
