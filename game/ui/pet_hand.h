// PetHand: the see-through 3D hand that stands in for the pointer or finger while the player
// strokes a cat. It lies on the fur at the touched point, its palm on the surface and its fingers
// along the stroke, hovers a little above the fur until the player presses, curls its fingers
// when pressing and wiggles them with the stroke's speed. It fades in and out rather than
// popping, and glides after the pointer instead of jumping with each event.
//
// The hand's axes: +y is the back of the hand (the surface normal), -z the way the fingers point
// (the stroke), +x the right. The model's mesh instances named "Finger..." are the fingers,
// sorted by name from one side of the hand to the other; each curls about its own x axis, and
// the parts below it named "Phalanx..." follow with a share of its curl, so a finger bends at
// every joint. Every surface gets a private, blended copy of its material behind a depth-only
// pass, so the hand shows its near side only, however its parts overlap.
//
// The scene adds one PetHand, prewarms it with the camera after start-up (so the first stroke
// does not wait for its shaders and meshes) and feeds it from the pointer. Without a model the
// hand keeps its state and shows nothing.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <glm/ext/quaternion_float.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/render/camera_3d.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"

namespace fellnest {

class FileSystem;
class Log;
class MeshInstance;
class StandardMaterial;

class PetHand : public Node {
public:
    static constexpr std::string_view HAND_SCENE = "assets/props/pet_hand.glb";
    static constexpr float HAND_SCALE = 0.85f;
    static constexpr float HOVER_GAP = 0.05f;   // metres above the surface when not pressing
    static constexpr float PRESS_GAP = 0.012f;  // ... and when pressing
    // Easing per second of position, orientation and fingers.
    static constexpr float FOLLOW_SPEED = 18.0f;
    static constexpr float FADE_SPEED = 10.0f;
    static constexpr float OPACITY_PRESSING = 1.0f;
    static constexpr float OPACITY_HOVERING = 0.75f;
    static constexpr float OPACITY_GONE = 0.02f;  // a hidden hand this faint is taken away
    static constexpr float CURL_PRESSING = 0.35f;  // radians at each finger's base joint
    static constexpr float CURL_HOVERING = 0.15f;
    static constexpr float WIGGLE_CURL = 0.12f;    // radians at full wiggle
    static constexpr float WIGGLE_RATE = 9.0f;     // radians of phase per second
    static constexpr float WIGGLE_SPREAD = 0.7f;   // phase from one finger to the next
    // The share of a finger's curl at its second and third joints: joints further out bend a
    // little less, as a relaxed hand does.
    static constexpr std::array<float, 2> PHALANX_CURL = {0.55f, 0.35f};
    static constexpr float RIM = 0.25f;
    static constexpr float RIM_TINT = 0.6f;
    static constexpr float PREWARM_OPACITY = 0.01f;
    static constexpr float PREWARM_DISTANCE = 0.6f;  // metres in front of the camera
    static constexpr int PREWARM_FRAMES = 2;
    static constexpr float MIN_HEADING = 0.001f;  // shorter stroke directions have no heading
    static constexpr std::string_view FINGER_PREFIX = "Finger";
    static constexpr std::string_view PHALANX_PREFIX = "Phalanx";
    static constexpr std::string_view MODEL_NODE = "Model";
    static constexpr std::string_view DEPTH_SHADER = "shaders/depth_prepass.glsl";
    // Drawn after the scene's other see-through surfaces (priority 0): first the depth of the
    // whole hand, then its skin.
    static constexpr int DEPTH_PRIORITY = 1;
    static constexpr int LOOK_PRIORITY = 2;

    // Reads the hand model below `res_dir`; null (logged) when it is missing or unreadable.
    static std::unique_ptr<Node> load_model(FileSystem& files, const std::filesystem::path& res_dir, const Log& log);

    // `model` is the hand model's scene as load_model gives it; null gives a hand that shows
    // nothing. The hand starts hidden.
    explicit PetHand(std::unique_ptr<Node> model, std::string_view name = "PetHand");
    ~PetHand() override;

    // The hand's turn on a surface: up along `normal`, the fingers along `direction` with its
    // part along the normal removed. When that leaves no heading, the first of `fallbacks` that
    // has one is used, and when none has, any direction across the normal: never NaN. A zero
    // normal counts as straight up.
    static glm::mat3 surface_basis(const glm::vec3& normal, const glm::vec3& direction,
                                   std::span<const glm::vec3> fallbacks);

    // Puts the hand on a surface point with its normal, fingers along `direction` (the stroke).
    // A stroke with no heading across the surface keeps the hand's heading while it is shown,
    // else takes the world's forward (-z), else the camera's right axis. A hand that is not in
    // sight jumps there; one in sight (also while fading out) glides. Points that are not
    // finite are ignored.
    void show_at(const glm::vec3& point, const glm::vec3& normal, const glm::vec3& direction, bool pressing);
    // Lets the hand fade out.
    void hide_hand();
    // Finger wiggle, 0..1.
    void set_motion(float amount);
    // Shows the hand nearly invisible in front of `camera` for two frames, so its materials and
    // meshes reach the card before the first real stroke; afterwards it hides again unless it
    // was shown meanwhile. The camera also becomes the heading's last fallback.
    void prewarm(Camera3D& camera);
    // The camera whose right axis is the heading's last fallback (held weakly).
    void set_camera(Camera3D* camera) { _camera = camera ? Handle<Camera3D>(camera) : Handle<Camera3D>(); }

    // One frame: fading, gliding and the fingers. The tree calls it through process.
    void step(double dt);

    // ---- State -----------------------------------------------------------------------------------
    bool shown() const { return _shown; }
    bool pressing() const { return _pressing; }
    bool prewarming() const { return _prewarm_frames > 0; }
    float opacity() const { return _opacity; }
    float wiggle() const { return _wiggle; }
    const glm::vec3& target_position() const { return _target_position; }
    const glm::quat& target_rotation() const { return _target_rotation; }
    const glm::vec3& hand_position() const { return _position; }
    const glm::quat& hand_rotation() const { return _rotation; }
    // The fingers in name order, and each one's curl now (radians, positive bends it in).
    std::span<MeshInstance* const> fingers() const { return _fingers; }
    float finger_curl(std::size_t finger) const { return finger < _curls.size() ? _curls[finger] : 0.0f; }
    // The private material of every surface, in model order.
    std::span<const std::shared_ptr<StandardMaterial>> materials() const { return _materials; }

protected:
    void process(double dt) override { step(dt); }

private:
    struct Joint {
        MeshInstance* node;
        glm::quat rest;
        float share;  // of its finger's curl
    };
    void _build(Node& model);
    void _apply_transform();
    void _apply_opacity();
    void _pose_fingers();

    Node* _model = nullptr;
    std::vector<MeshInstance*> _fingers;
    std::vector<glm::quat> _finger_rest;
    std::vector<float> _curls;
    std::vector<Joint> _joints;  // the phalanges, with their finger's index in `_joint_finger`
    std::vector<std::size_t> _joint_finger;
    std::vector<std::shared_ptr<StandardMaterial>> _materials;

    Handle<Camera3D> _camera;
    glm::vec3 _target_position{0.0f};
    glm::quat _target_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _position{0.0f};
    glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _pressing = false;
    bool _shown = false;
    bool _in_sight = false;  // placed by show_at and not yet faded away
    float _opacity = 0.0f;
    float _wiggle = 0.0f;
    double _time = 0.0;
    int _prewarm_frames = 0;
};

}  // namespace fellnest
