// What one frame draws, gathered from the scene tree in one walk: the renderer (and the null
// renderer's statistics) read this instead of searching the tree themselves.
//
// The frame's vectors are cleared and refilled by every collect_scene, keeping their capacity,
// so once a scene has settled a frame is gathered without allocating.
//
// What counts:
// - Drawables (mesh instances with at least one surface, labels, sprites) and lights need to be
//   visible in the tree: they and every node up to and including `root` visible. A hidden node
//   hides its whole branch. Lights with energy at or below 0 are left out as well.
// - Mesh instances that draw only their shadow are gathered too; the renderer reads their mode.
// - Cameras and environments count wherever they are, hidden or not, since they draw nothing
//   themselves. The camera is the first current one in tree order, else the first at all; the
//   environment is the first WorldEnvironment in tree order.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/aabb.h"
#include "engine/scene/node.h"

namespace fellnest {

class Camera3D;
class DirectionalLight3D;
class Label3D;
class MeshInstance;
class OmniLight3D;
class Sprite3D;
struct Environment;

namespace detail {
enum class SceneNodeKind : std::uint8_t { Other, Mesh, OmniLight, DirectionalLight, Label, Sprite, Camera, Environment };
}

struct MeshDraw {
    const MeshInstance* instance = nullptr;
    glm::mat4 transform{1.0f};  // global
    Aabb world_aabb;            // the mesh's box carried by `transform`
};

struct DirectionalLightDraw {
    const DirectionalLight3D* light = nullptr;
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // unit, the way the light travels
};

struct OmniLightDraw {
    const OmniLight3D* light = nullptr;
    glm::vec3 position{0.0f};  // global
};

struct LabelDraw {
    const Label3D* label = nullptr;
    glm::mat4 transform{1.0f};
};

struct SpriteDraw {
    const Sprite3D* sprite = nullptr;
    glm::mat4 transform{1.0f};
};

struct SceneFrame {
    std::vector<MeshDraw> meshes;  // in tree order, as every list here
    std::vector<DirectionalLightDraw> directional_lights;
    std::vector<OmniLightDraw> omni_lights;
    std::vector<LabelDraw> labels;
    std::vector<SpriteDraw> sprites;
    const Camera3D* camera = nullptr;  // none: nothing can be drawn
    const Environment* environment = nullptr;  // none: the renderer's defaults

    // Empties the lists, keeping their capacity.
    void clear();

private:
    friend void collect_scene(const Node& root, SceneFrame& frame);
    // What each dynamic type of node is to the renderer, worked out once per type: asking the
    // type system about every node every frame cost more than all the rest of the walk.
    std::vector<std::pair<const std::type_info*, detail::SceneNodeKind>> _kinds;
};

// Clears `frame` and gathers the subtree of `root` into it.
void collect_scene(const Node& root, SceneFrame& frame);

}  // namespace fellnest
