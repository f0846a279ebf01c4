/*
 * Walks the scene tree once, parent before children, and sorts what the renderer needs into the
 * frame's lists. Each node's dynamic type is mapped to a kind through a cache that outlives the
 * frame, and the kind picks the list. The results hold plain pointers into the nodes, so the tree
 * has to stay alive and in place while the frame is read.
 */
#include "engine/render/scene_frame.h"

#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"
#include "engine/render/label_3d.h"
#include "engine/render/light_3d.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/sprite_3d.h"

namespace fellnest {

void SceneFrame::clear() {
    meshes.clear();
    directional_lights.clear();
    omni_lights.clear();
    labels.clear();
    sprites.clear();
    camera = nullptr;
    environment = nullptr;
}

namespace {

using Kind = detail::SceneNodeKind;
using KindCache = std::vector<std::pair<const std::type_info*, Kind>>;

// The first match wins, and a class derived from one of these counts as its base, since
// dynamic_cast accepts derived objects.
Kind classify(const Node& node) {
    if (dynamic_cast<const MeshInstance*>(&node)) return Kind::Mesh;
    if (dynamic_cast<const OmniLight3D*>(&node)) return Kind::OmniLight;
    if (dynamic_cast<const DirectionalLight3D*>(&node)) return Kind::DirectionalLight;
    if (dynamic_cast<const Label3D*>(&node)) return Kind::Label;
    if (dynamic_cast<const Sprite3D*>(&node)) return Kind::Sprite;
    if (dynamic_cast<const Camera3D*>(&node)) return Kind::Camera;
    if (dynamic_cast<const WorldEnvironment*>(&node)) return Kind::Environment;
    return Kind::Other;
}

struct Collector {
    SceneFrame& frame;
    KindCache& kinds;
    const Camera3D* first_camera = nullptr;

    // Compares type_info addresses in a linear scan, which stays short because the list has an
    // entry per type met, not per node.
    Kind kind_of(const Node& node) {
        const std::type_info* type = &typeid(node);
        for (const auto& [t, k] : kinds) {
            if (t == type) return k;
        }
        // A type seen for the first time (or the same type through another library's copy of
        // its type information, which only costs a second entry).
        const Kind k = classify(node);
        kinds.emplace_back(type, k);
        return k;
    }

    // The static casts below are safe: the kind was found by dynamic_cast on this very type.
    void visit(const Node& node, bool shown) {
        // Once false this stays false for the whole branch. The walk still goes on below a hidden
        // node, as cameras and environments there count.
        shown = shown && node.visible();
        switch (kind_of(node)) {
            case Kind::Other:
                break;
            case Kind::Mesh:
                if (shown) {
                    const auto& mi = static_cast<const MeshInstance&>(node);
                    if (mi.surface_count() > 0) {
                        const glm::mat4& m = mi.global_transform();
                        frame.meshes.push_back({&mi, m, mi.aabb().transformed(m)});
                    }
                }
                break;
            case Kind::OmniLight:
                if (shown) {
                    const auto& omni = static_cast<const OmniLight3D&>(node);
                    if (omni.energy > 0.0f) frame.omni_lights.push_back({&omni, omni.global_position()});
                }
                break;
            case Kind::DirectionalLight:
                if (shown) {
                    const auto& sun = static_cast<const DirectionalLight3D&>(node);
                    if (sun.energy > 0.0f) frame.directional_lights.push_back({&sun, sun.direction()});
                }
                break;
            case Kind::Label:
                if (shown) {
                    const auto& label = static_cast<const Label3D&>(node);
                    frame.labels.push_back({&label, label.global_transform()});
                }
                break;
            case Kind::Sprite:
                if (shown) {
                    const auto& sprite = static_cast<const Sprite3D&>(node);
                    frame.sprites.push_back({&sprite, sprite.global_transform()});
                }
                break;
            case Kind::Camera: {
                const auto& camera = static_cast<const Camera3D&>(node);
                // Remembered apart from frame.camera, so that a current camera found later in the
                // walk still takes precedence over it.
                if (first_camera == nullptr) first_camera = &camera;
                if (camera.current && frame.camera == nullptr) frame.camera = &camera;
                break;
            }
            case Kind::Environment:
                // Points at the member inside the node, so changes to the node's environment show
                // through without another walk.
                if (frame.environment == nullptr) frame.environment = &static_cast<const WorldEnvironment&>(node).environment;
                break;
        }
        for (const auto& child : node.children()) visit(*child, shown);
    }
};

}  // namespace

void collect_scene(const Node& root, SceneFrame& frame) {
    // Leaves _kinds alone, so types classified in an earlier frame need no dynamic_cast in this
    // one.
    frame.clear();
    Collector c{frame, frame._kinds};
    c.visit(root, true);
    if (frame.camera == nullptr) frame.camera = c.first_camera;
}

}  // namespace fellnest
