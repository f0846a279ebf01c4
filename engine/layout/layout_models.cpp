/*
 * Loads .glb models from the resource directory and hands out copies of their node trees.
 * instance() asks _load() for the original, which is read on the first request for a path and
 * kept, and then clones it. The original stays inside the map, so changing a copy's nodes leaves
 * later copies as they were.
 */
#include "engine/layout/layout_models.h"

#include <utility>

#include "engine/render/gltf/gltf.h"
#include "engine/render/mesh_instance.h"

namespace fellnest::layout_detail {
namespace {

// A layout names resources inside the resource tree only; a path that could leave it (absolute,
// or climbing with "..") is refused rather than read from wherever it points.
bool inside_resource_tree(const std::filesystem::path& p) {
    // On Windows "C:x" has a root name but no root directory, so both are asked for.
    if (p.empty() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p) {
        // Looks at the written parts only, without touching the disk, so "a/../b" is refused
        // although it would end up inside.
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Node> clone_subtree(const Node& source) {
    std::unique_ptr<Node> copy;
    if (const auto* mi = dynamic_cast<const MeshInstance*>(&source)) {
        auto m = std::make_unique<MeshInstance>(source.name(), mi->mesh());
        for (std::size_t i = 0; i < mi->surface_count(); ++i) {
            // Only surfaces with an override get one; the others go on showing the mesh's own
            // material.
            if (auto o = mi->surface_override_material(i)) m->set_surface_override_material(i, std::move(o));
        }
        m->set_cast_shadow(mi->cast_shadow());
        for (const auto& [name, value] : mi->instance_parameters().entries()) m->set_instance_parameter(name, value);
        copy = std::move(m);
    } else {
        copy = std::make_unique<Node>(source.name());
    }
    copy->set_position(source.position());
    copy->set_rotation(source.rotation());
    copy->set_scale(source.scale());
    copy->set_visible(source.visible());
    for (const auto& [mark, value] : source.marks()) copy->add_mark(mark, value);
    // The recursion returns finished subtrees, so each child arrives with its own children
    // attached.
    for (const auto& child : source.children()) copy->add_child(clone_subtree(*child));
    return copy;
}

const Node* Models::_load(const std::string& path, std::string_view where) {
    if (auto it = _loaded.find(path); it != _loaded.end()) return it->second.get();
    // Creates the null entry before the checks. Each early return leaves it in place, so the next
    // request for the path ends at the lookup above without a second report.
    std::unique_ptr<Node>& slot = _loaded[path];
    const std::filesystem::path relative(path);
    if (!inside_resource_tree(relative)) {
        _report.error(where, "Modellpfad \"" + path + "\" führt aus dem Ressourcenbaum; übergangen");
        return nullptr;
    }
    const std::filesystem::path full = _res_dir / relative;
    if (!_fs.exists(full)) {
        _report.error(where, "Modell \"" + path + "\" fehlt; übergangen");
        return nullptr;
    }
    std::string bytes;
    if (FsStatus st = _fs.read_file(full, bytes); !st) {
        _report.error(where, "Modell \"" + path + "\" lässt sich nicht lesen (" + st.error + "); übergangen");
        return nullptr;
    }
    GlbModel model = load_glb_bytes(bytes, path);
    // Passed on before the check for success, so the warnings of a model that fails are reported
    // too.
    for (const std::string& w : model.warnings) _report.warning(where, w);
    if (!model.ok()) {
        _report.error(where, model.error + "; übergangen");
        return nullptr;
    }
    slot = std::move(model.root);
    return slot.get();
}

std::unique_ptr<Node> Models::instance(const std::string& path, std::string_view where) {
    const Node* model = _load(path, where);
    return model != nullptr ? clone_subtree(*model) : nullptr;
}

}  // namespace fellnest::layout_detail
