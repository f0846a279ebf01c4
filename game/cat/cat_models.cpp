/*
 * Turns GLB files into cached node trees and gives each caller its own copy of one. instance()
 * asks _load for the cached tree, which is read from disk on the first request for a path, and
 * clone_model duplicates it, so the cached tree itself is never handed out for change. Cloning
 * takes two passes: copy_node walks the tree and notes skeletons and mesh bindings, then
 * clone_model ties the copied meshes to the copied skeletons.
 */
#include "game/cat/cat_models.h"

#include <utility>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/render/bone_attachment_3d.h"
#include "engine/render/gltf/gltf.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/skeleton_3d.h"

namespace fellnest {

namespace {

// A copied mesh still waiting for its skeleton. The raw pointer stays good while ownership moves
// up the tree, because moving a unique_ptr does not move the node.
struct Rebind {
    MeshInstance* copy;
    const Skeleton3D* skeleton;  // the source's
};

std::unique_ptr<Node> copy_node(const Node& source, std::vector<std::pair<const Skeleton3D*, Skeleton3D*>>& skeletons,
                                std::vector<Rebind>& rebinds) {
    std::unique_ptr<Node> copy;
    if (const auto* mi = dynamic_cast<const MeshInstance*>(&source)) {
        auto m = std::make_unique<MeshInstance>(source.name(), mi->mesh());
        for (std::size_t i = 0; i < mi->surface_count(); ++i) {
            if (auto o = mi->surface_override_material(i)) m->set_surface_override_material(i, std::move(o));
        }
        m->set_cast_shadow(mi->cast_shadow());
        for (const auto& [name, value] : mi->instance_parameters().entries()) m->set_instance_parameter(name, value);
        if (mi->skin()) m->set_skin(mi->skin());
        // The skeleton may come later in the walk than the mesh, so binding waits until the whole
        // subtree is copied.
        if (mi->skeleton() != nullptr) rebinds.push_back({m.get(), mi->skeleton()});
        copy = std::move(m);
    } else if (const auto* sk = dynamic_cast<const Skeleton3D*>(&source)) {
        auto s = std::make_unique<Skeleton3D>(source.name());
        // Bones are added in source order so that index b and the parent indices mean the same
        // bone in both skeletons.
        for (int b = 0; b < sk->bone_count(); ++b) {
            s->add_bone(sk->bone_name(b), sk->bone_parent(b), sk->bone_rest(b));
            s->set_bone_pose(b, sk->bone_pose(b));
        }
        skeletons.emplace_back(sk, s.get());
        copy = std::move(s);
    } else if (const auto* at = dynamic_cast<const BoneAttachment3D*>(&source)) {
        // Follows its parent skeleton, as the loader places them; the offset travels along.
        auto a = std::make_unique<BoneAttachment3D>(source.name(), at->bone());
        a->set_offset(at->offset());
        copy = std::move(a);
    } else {
        copy = std::make_unique<Node>(source.name());
    }
    copy->set_position(source.position());
    copy->set_rotation(source.rotation());
    copy->set_scale(source.scale());
    copy->set_visible(source.visible());
    for (const auto& [mark, value] : source.marks()) copy->add_mark(mark, value);
    for (const auto& child : source.children()) copy->add_child(copy_node(*child, skeletons, rebinds));
    return copy;
}

}  // namespace

std::unique_ptr<Node> clone_model(const Node& source) {
    std::vector<std::pair<const Skeleton3D*, Skeleton3D*>> skeletons;
    std::vector<Rebind> rebinds;
    std::unique_ptr<Node> copy = copy_node(source, skeletons, rebinds);
    for (const Rebind& r : rebinds) {
        // A skeleton outside the copied subtree matches no pair, and that mesh copy is left
        // unbound.
        for (const auto& [from, to] : skeletons) {
            if (from == r.skeleton) r.copy->set_skeleton(to);
        }
    }
    return copy;
}

CatModels::CatModels(FileSystem& files, std::filesystem::path res_dir, const Log& log)
    : _files(files), _res_dir(std::move(res_dir)), _log(log) {}

const Node* CatModels::_load(const std::string& path) {
    // A null entry is a hit too: a path that failed before returns null here without another log
    // line.
    if (auto it = _loaded.find(path); it != _loaded.end()) return it->second.get();
    // The entry is created empty before anything can fail, so each early return below leaves the
    // null that marks the path as failed.
    std::unique_ptr<Node>& slot = _loaded[path];
    const std::filesystem::path full = _res_dir / path;
    if (!_files.exists(full)) {
        _log.warning(format_text("Katzenmodell %s fehlt; die Katze bleibt unsichtbar", full.string()));
        return nullptr;
    }
    std::string bytes;
    // Counts attempts: a failed read is included, a file that does not exist is not.
    ++_reads;
    if (const FsStatus read = _files.read_file(full, bytes); !read) {
        _log.error(format_text("Katzenmodell %s nicht lesbar (%s)", full.string(), read.error));
        return nullptr;
    }
    GlbModel model = load_glb_bytes(bytes, full.string());
    // Warnings are logged before the result is checked, so they also appear for a model that then
    // fails.
    for (const std::string& w : model.warnings) _log.warning(format_text("Katzenmodell: %s", w));
    if (!model.ok()) {
        _log.error(format_text("Katzenmodell: %s", model.error));
        return nullptr;
    }
    slot = std::move(model.root);
    return slot.get();
}

std::unique_ptr<Node> CatModels::instance(const std::string& path) {
    const Node* model = _load(path);
    return model != nullptr ? clone_model(*model) : nullptr;
}

}  // namespace fellnest
