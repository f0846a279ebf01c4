/*
 * Poses and fades a translucent hand over a surface. Construction takes the loaded model, swaps in
 * its own materials and records the rest turns of the fingers and their joints. From then on
 * show_at and hide_hand set targets and flags, and step eases the drawn position, turn, opacity
 * and curls towards them once per frame. Fingers, rest turns and curls are parallel lists with one
 * shared index, so their order must stay as the constructor left it.
 */
#include "game/ui/pet_hand.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/render/gltf/gltf.h"
#include "engine/render/material.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/shader_material.h"

namespace fellnest {

namespace {

constexpr glm::vec3 X_AXIS{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 WORLD_UP{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 WORLD_FORWARD{0.0f, 0.0f, -1.0f};

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The share of the remaining distance to cover in one frame: rate 18 at 1/60 s gives 0.3. A long
// frame of 0.1 s would give 1.8; the clamp to 1 makes the value land on its target instead of
// overshooting.
float ease(double dt, float rate) { return std::clamp(static_cast<float>(dt) * rate, 0.0f, 1.0f); }

// A text shorter than the prefix is no special case: substr stops at its end and the comparison
// fails.
bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

void collect_meshes(Node& node, std::vector<MeshInstance*>& out) {
    if (auto* mi = dynamic_cast<MeshInstance*>(&node)) out.push_back(mi);
    for (const auto& child : node.children()) collect_meshes(*child, out);
}

}  // namespace

// A missing file is only a warning, because the constructor accepts a null model; a file that is
// there but cannot be read or parsed is an error.
std::unique_ptr<Node> PetHand::load_model(FileSystem& files, const std::filesystem::path& res_dir, const Log& log) {
    const std::filesystem::path path = res_dir / HAND_SCENE;
    if (!files.exists(path)) {
        log.warning(format_text("Streichelhand %s fehlt; gestreichelt wird ohne Hand", path.string()));
        return nullptr;
    }
    std::string bytes;
    if (const FsStatus read = files.read_file(path, bytes); !read) {
        log.error(format_text("Streichelhand %s nicht lesbar (%s)", path.string(), read.error));
        return nullptr;
    }
    GlbModel model = load_glb_bytes(bytes, path.string());
    // Logged before the check below, so a model that fails still reports its warnings.
    for (const std::string& w : model.warnings) log.warning(format_text("Streichelhand: %s", w));
    if (!model.ok()) {
        log.error(format_text("Streichelhand: %s", model.error));
        return nullptr;
    }
    return std::move(model.root);
}

PetHand::PetHand(std::unique_ptr<Node> model, std::string_view name) : Node(name) {
    if (model) {
        model->set_name(MODEL_NODE);
        // The scale sits on the model, not on this node, because _apply_transform replaces this
        // node's whole transform with one made of turn and position alone.
        model->set_scale(glm::vec3(HAND_SCALE));
        _model = &add_child(std::move(model));
        _build(*_model);
    }
    set_visible(false);
}

PetHand::~PetHand() = default;

void PetHand::_build(Node& model) {
    std::vector<MeshInstance*> meshes;
    collect_meshes(model, meshes);
    for (MeshInstance* mi : meshes) {
        // A private copy of the first surface's look, blended, behind a pass that writes only
        // depth: the hand then shows its near side, not its palm through its fingers.
        const std::shared_ptr<Material> source = mi->active_material(0);
        std::shared_ptr<StandardMaterial> look;
        if (const auto* standard = dynamic_cast<const StandardMaterial*>(source.get())) {
            look = std::static_pointer_cast<StandardMaterial>(standard->duplicate());
        } else {
            look = std::make_shared<StandardMaterial>(source ? source->name : std::string(name()));
        }
        look->transparency = Transparency::AlphaBlend;
        look->rim = RIM;
        look->rim_tint = RIM_TINT;
        // Starts at 0 like _opacity; _apply_opacity keeps the two equal afterwards.
        look->albedo.a = 0.0f;
        auto depth = std::make_shared<ShaderMaterial>(std::string(DEPTH_SHADER), look->name + "Depth");
        // Every part's depth goes down before any part's colour, and both after everything
        // else that is see-through: where a finger's base sits inside the palm, only the
        // nearer skin shows, and a pane behind the hand is not hidden by it.
        depth->render_priority = DEPTH_PRIORITY;
        look->render_priority = LOOK_PRIORITY;
        depth->transparent = true;
        depth->depth_write = true;
        // Both passes must cover the same faces: with back faces culled here, a double-sided skin
        // would draw faces that laid down no depth.
        depth->cull = look->double_sided ? FaceCull::None : FaceCull::Back;
        depth->set_next_pass(look);
        for (std::size_t s = 0; s < mi->surface_count(); ++s) mi->set_surface_override_material(s, depth);
        // A translucent hand throws no shadow; it would only darken the fur it hovers over.
        mi->set_cast_shadow(CastShadow::Off);
        _materials.push_back(std::move(look));
        if (starts_with(mi->name(), FINGER_PREFIX)) _fingers.push_back(mi);
    }
    // Sorted before rest turns and joints are recorded, since both refer to a finger by its index.
    // The order is textual, so "Finger10" would come before "Finger2".
    std::sort(_fingers.begin(), _fingers.end(),
              [](const MeshInstance* a, const MeshInstance* b) { return a->name() < b->name(); });
    for (std::size_t f = 0; f < _fingers.size(); ++f) {
        _finger_rest.push_back(_fingers[f]->rotation());
        // The finger's own joints, outwards: each phalanx below the last one found.
        Node* at = _fingers[f];
        // Follows a single chain, taking the first matching direct child at each node. The first
        // joint gets share 0.55, the second and any beyond it 0.35.
        for (std::size_t depth = 0;; ++depth) {
            MeshInstance* next = nullptr;
            for (const auto& child : at->children()) {
                auto* mi = dynamic_cast<MeshInstance*>(child.get());
                if (mi != nullptr && starts_with(mi->name(), PHALANX_PREFIX)) {
                    next = mi;
                    break;
                }
            }
            if (next == nullptr) break;
            const float share = PHALANX_CURL[std::min(depth, PHALANX_CURL.size() - 1)];
            _joints.push_back({next, next->rotation(), share});
            _joint_finger.push_back(f);
            at = next;
        }
    }
    _curls.assign(_fingers.size(), 0.0f);
}

// Flattens the heading onto the plane across the normal, then derives the right axis from both.
// With normal +y, direction (0, 1, -1) leaves forward (0, 0, -1), and the cross product gives
// right = +x.
glm::mat3 PetHand::surface_basis(const glm::vec3& normal, const glm::vec3& direction,
                                 std::span<const glm::vec3> fallbacks) {
    const float normal_length = finite(normal) ? glm::length(normal) : 0.0f;
    const glm::vec3 up = normal_length > 1e-6f ? normal / normal_length : WORLD_UP;
    const auto across = [&up](const glm::vec3& v) { return finite(v) ? v - up * glm::dot(v, up) : glm::vec3(0.0f); };
    glm::vec3 forward = across(direction);
    // A candidate that is not finite is flattened to zero, so it is passed over like one that is
    // too short.
    for (std::size_t i = 0; glm::length(forward) < MIN_HEADING && i < fallbacks.size(); ++i) {
        forward = across(fallbacks[i]);
    }
    if (glm::length(forward) < MIN_HEADING) {
        // The world axis least along the normal always leaves at least half its length across.
        const glm::vec3 a = glm::abs(up);
        const glm::vec3 axis = a.x <= a.y && a.x <= a.z ? glm::vec3(1, 0, 0) : (a.y <= a.z ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1));
        forward = across(axis);
    }
    forward = glm::normalize(forward);
    const glm::vec3 right = glm::normalize(glm::cross(forward, up));
    // Built from unit vectors at right angles, so the basis is orthonormal as it stands.
    return glm::mat3(right, up, -forward);
}

void PetHand::show_at(const glm::vec3& point, const glm::vec3& normal, const glm::vec3& direction, bool pressing) {
    // Leaves every flag and target as it was, so a hand in sight stays with its last good point.
    if (!finite(point)) return;
    std::array<glm::vec3, 3> fallbacks{};
    std::size_t count = 0;
    // The turn drawn now, not the target, so a stroke without heading holds the hand where it has
    // got to.
    if (_in_sight) fallbacks[count++] = _rotation * WORLD_FORWARD;
    fallbacks[count++] = WORLD_FORWARD;
    if (const Camera3D* camera = _camera.get()) fallbacks[count++] = camera->right();
    const glm::mat3 basis = surface_basis(normal, direction, std::span<const glm::vec3>(fallbacks.data(), count));
    _target_rotation = glm::normalize(glm::quat_cast(basis));
    // basis[1] is the normal at unit length, so the gap is in metres however long the given normal
    // was.
    _target_position = point + basis[1] * (pressing ? PRESS_GAP : HOVER_GAP);
    // Has to read the state before the lines below change it; otherwise a hand coming into sight
    // would glide in from its old place.
    if (!_in_sight || prewarming()) {
        _position = _target_position;
        _rotation = _target_rotation;
    }
    _prewarm_frames = 0;
    _pressing = pressing;
    _shown = true;
    _in_sight = true;
    set_visible(true);
    _apply_transform();
}

// Only drops the flag; step does the fading. _in_sight stays true until the hand is gone, which is
// why a show_at during the fade glides on.
void PetHand::hide_hand() { _shown = false; }

// A NaN would pass through the clamp and stick: each curl is eased from its previous value, so it
// could never recover.
void PetHand::set_motion(float amount) { _wiggle = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

// Does not set _in_sight, so the first show_at afterwards jumps to the surface instead of gliding
// from the camera. A camera set earlier is kept as the fallback.
void PetHand::prewarm(Camera3D& camera) {
    if (!_camera) set_camera(&camera);
    if (_in_sight) return;
    const glm::mat4 pose = camera.pose();
    _position = glm::vec3(pose[3]) + camera.forward() * PREWARM_DISTANCE;
    _rotation = glm::normalize(glm::quat_cast(glm::mat3(pose)));
    _target_position = _position;
    _target_rotation = _rotation;
    _opacity = PREWARM_OPACITY;
    _prewarm_frames = PREWARM_FRAMES;
    set_visible(true);
    _apply_transform();
    _apply_opacity();
}

void PetHand::step(double dt) {
    _time += dt;
    if (_prewarm_frames > 0) {
        // Held still in front of the camera until its two frames are drawn.
        if (--_prewarm_frames == 0 && !_shown) {
            _opacity = 0.0f;
            set_visible(false);
        }
        // Skips the fade below, which would take the hand away at once: its opacity of 0.01 is
        // already under OPACITY_GONE.
        return;
    }
    if (!visible()) return;
    const float k = ease(dt, FOLLOW_SPEED);
    const float wanted = _shown ? (_pressing ? OPACITY_PRESSING : OPACITY_HOVERING) : 0.0f;
    _opacity += (wanted - _opacity) * ease(dt, FADE_SPEED);
    // Easing only nears zero, so a threshold ends the fade. From full opacity at 60 frames a
    // second, each step keeps 5/6 and the 22nd falls below 0.02.
    if (!_shown && _opacity < OPACITY_GONE) {
        _in_sight = false;
        set_visible(false);
        return;
    }
    _position += (_target_position - _position) * k;
    _rotation = glm::normalize(glm::slerp(_rotation, _target_rotation, k));
    _apply_transform();
    _apply_opacity();

    const float base = _pressing ? CURL_PRESSING : CURL_HOVERING;
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        const float phase = static_cast<float>(_time) * WIGGLE_RATE + WIGGLE_SPREAD * static_cast<float>(i);
        // At full wiggle a pressing finger aims between 0.23 and 0.47 radians; the easing below
        // makes the real swing lag and stay smaller.
        const float c = base + std::sin(phase) * WIGGLE_CURL * _wiggle;
        _curls[i] += (c - _curls[i]) * k;
    }
    _pose_fingers();
}

void PetHand::_apply_transform() {
    glm::mat4 m = glm::mat4_cast(_rotation);
    m[3] = glm::vec4(_position, 1.0f);
    set_global_transform(m);
}

void PetHand::_apply_opacity() {
    for (const auto& m : _materials) m->albedo.a = _opacity;
}

void PetHand::_pose_fingers() {
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        // Built from the rest turn each time, so rounding does not pile up. The minus sign bends
        // the fingertips from -z towards -y, the palm side.
        _fingers[i]->set_rotation(_finger_rest[i] * glm::angleAxis(-_curls[i], X_AXIS));
    }
    for (std::size_t j = 0; j < _joints.size(); ++j) {
        const Joint& joint = _joints[j];
        // A finger curled by 0.35 turns its first joint by about 0.19 and its second by about
        // 0.12.
        joint.node->set_rotation(joint.rest * glm::angleAxis(-_curls[_joint_finger[j]] * joint.share, X_AXIS));
    }
}

}  // namespace fellnest
