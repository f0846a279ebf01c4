// CatBody: the visible body of one cat. It loads the cat model into a rig under the cat's view,
// indexes the skeleton so the animator can turn each bone by three angles, dresses the model
// (layered fur shells coloured from the coat, an eye material, private copies of the rest),
// scales head and ears from the breed mix, lets the fur trail behind movement on a spring, thins
// the shells with distance and dents the fur where the player's hand presses.
//
// Bone angles are radians about the skeleton's right (+x), up (+y) and back (+z) axes, applied on
// top of the bone's rest rotation in that order (x, then y, then z). A bone whose angles moved
// by less than BONE_EPSILON (squared distance) since they were last applied is left alone, so a
// still cat re-poses nothing.
//
// The model needs one skeleton and standard materials; the surface whose material's name
// contains "Fur" grows the fur, every surface whose name contains "Eye" gets an eye material of
// its own. Everything skips what the model lacks: a body without fur has no shells, and detail,
// motion and presses then do nothing.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec3.hpp>

#include "engine/render/animation_clip.h"
#include "game/cat/cat_coat.h"

namespace fellnest {

class CatModels;
class Log;
class MeshInstance;
class Node;
class ShaderMaterial;
class Skeleton3D;
struct CatData;

class CatBody {
public:
    static constexpr std::string_view DEFAULT_MODEL = "assets/cats/brumo.glb";
    // Model by cat id; every other cat wears the default one.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 1> MODELS = {{
        {"brumo", "assets/cats/brumo.glb"}}};
    // One file draws every shell; shell 0 (the skin and the fur's dense bottom layer) is its
    // variant with FUR_BASE_DEFINE.
    static constexpr std::string_view FUR_SHELL_SHADER = "shaders/fur_shell.glsl";
    static constexpr std::string_view FUR_BASE_DEFINE = "FUR_BASE_LAYER";
    static constexpr std::string_view EYE_SHADER = "shaders/cat_eye.glsl";
    static constexpr std::string_view RIG = "Rig";

    static constexpr float BONE_EPSILON = 0.0000001f;
    static constexpr float FUR_LAG = 1.8f;       // seconds of velocity the fur trails behind
    static constexpr float FUR_LAG_MAX = 1.2f;   // longest fur offset
    static constexpr float FUR_SPRING = 60.0f;
    static constexpr float FUR_DAMPING = 4.5f;
    static constexpr float FUR_MAX_DELTA = 0.05f;  // longer frames are taken as this long
    static constexpr float FUR_TELEPORT_SPEED = 6.0f;  // m/s: faster is a jump of place, not a run
    struct DetailStep {
        float distance;  // normalised camera distance from which...
        float detail;    // ...this detail holds
    };
    static constexpr std::array<DetailStep, 2> FUR_DETAIL_STEPS = {{{5.0f, 0.5f}, {3.2f, 0.75f}}};
    static constexpr float FUR_DETAIL_OFFSCREEN = 0.35f;
    static constexpr int FUR_MIN_SHELLS = 4;
    static constexpr int MAX_SHELLS = 32;
    static constexpr float DEFAULT_PUPIL = 0.35f;
    static constexpr int MAX_BONES = 128;
    static constexpr float DEFAULT_EYE_RADIUS = 0.0125f;  // metres, for a model without eyes

    // The part of the model's rest space its fur surface's vertex colours span: each colour
    // channel is (rest position - REST_MIN) / REST_SIZE, as the cat generator writes them.
    static constexpr glm::vec3 REST_MIN{-0.1f, -0.01f, -0.52f};
    static constexpr glm::vec3 REST_SIZE{0.2f, 0.44f, 0.8f};

    struct Bone {
        int idx = -1;  // in the skeleton
        glm::quat rest{1.0f, 0.0f, 0.0f, 0.0f};  // rotation of the rest pose, relative to the parent
        // The skeleton's right, up and back axes in the bone's own rest frame.
        glm::vec3 x{1.0f, 0.0f, 0.0f}, y{0.0f, 1.0f, 0.0f}, z{0.0f, 0.0f, 1.0f};
        // The angles last applied; infinite until the first.
        glm::vec3 applied{std::numeric_limits<float>::infinity()};
    };

    // Bones by skeleton index that the animator poses itself (its target dictionary): a clip
    // blends over their present pose instead of their rest.
    using BoneSet = std::bitset<MAX_BONES>;

    // Shell indices to draw, in order.
    struct ShellPick {
        std::array<int, MAX_SHELLS> index{};
        int count = 0;
        std::span<const int> shells() const { return {index.data(), static_cast<std::size_t>(count)}; }
    };

    // `view` is the node the rig hangs under (the cat's view); `cat` the record it shows, which
    // must outlive the body. Models come from `models` (none: the body stays empty); the shell
    // count of the quality level from `fur_shells` (empty: 16).
    CatBody(Node& view, const CatData& cat, CatModels* models, std::function<int()> fur_shells = {},
            const Log* log = nullptr);
    ~CatBody();
    CatBody(const CatBody&) = delete;
    CatBody& operator=(const CatBody&) = delete;

    // Once: the rig, the model for the cat's id, its bones, materials and proportions.
    void build();

    // ---- Posing ----------------------------------------------------------------------------------
    void apply_bone(std::string_view bone, const glm::vec3& angles);
    void apply_bone_at(int idx, const glm::vec3& angles);
    // The skeleton index of a bone, -1 when the skeleton lacks it.
    int bone_index(std::string_view bone) const;
    // Blends a sampled clip pose over the skeleton by `weight` (0..1): from the present pose for
    // bones in `procedural`, from rest for the others. The pelvis's position, if the clip moves
    // it, goes from its rest origin towards the clip's. Blended bones count as never applied, so
    // the animator's next angles pose them again.
    void apply_clip(const ClipPose& pose, float weight, const BoneSet& procedural);
    // After a clip faded out: its bones that are not in `procedural` back to rest, and the pelvis
    // back to its rest origin.
    void reset_clip_bones(const ClipPose& pose, const BoneSet& procedural);
    // A set of the named bones the skeleton has.
    BoneSet bone_set(std::initializer_list<std::string_view> names) const;

    // ---- Fur -------------------------------------------------------------------------------------
    // Rebuilds the shells when the quality's shell count differs from the shells built.
    void apply_fur_quality();
    // Draws fewer shells (spread evenly over the stack, the first and last always among them) or
    // all again. Only relinks; an unchanged detail does nothing.
    void set_fur_detail(float detail);
    // The fur's spring, once a frame while the cat is on screen.
    void update_fur_motion(float delta);
    // The player's hand pressing the fur: a world point, the stroke's direction, 0..1.
    void press_fur(const glm::vec3& center, const glm::vec3& direction, float strength);

    // Coat, eye colours and body proportions again from the record.
    void refresh();

    // ---- Eyes (the animator's) -----------------------------------------------------------------
    // Both reach every eye material of the model.
    void set_pupil_width(float width);
    void set_glow(float glow);

    // ---- What others read --------------------------------------------------------------------
    Node* rig() const { return _rig; }
    Skeleton3D* skeleton() const { return _skeleton; }
    const Bone* bone(int idx) const;
    std::span<const Bone> bones() const { return _bones; }
    MeshInstance* fur_mesh() const { return _fur_mesh; }
    int fur_surface() const { return _fur_surface; }
    std::span<const std::shared_ptr<ShaderMaterial>> shells() const { return _shells; }
    // The shells drawn now, walking the pass chain from shell 0.
    std::vector<int> drawn_shells() const;
    float fur_detail() const { return _fur_detail; }
    std::shared_ptr<ShaderMaterial> eye_material() const;  // the one made last, or null
    std::span<const std::shared_ptr<ShaderMaterial>> eye_materials() const { return _eyes; }
    const FurCoat& coat() const { return _coat; }
    // Uniform scale of the whole rig, read by the animator every frame.
    float body_scale = 1.0f;

    // ---- The plain rules behind the fur -------------------------------------------------------
    // The shells drawn of `n` at `detail`: round(n x detail) of them (half away from zero),
    // within min(FUR_MIN_SHELLS, n)..n, spread as round(k (n - 1) / max(K - 1, 1)).
    static ShellPick pick_shells(int n, float detail);
    // The detail for a cat `distance` metres from a camera of `fov_degrees` (vertical), or one
    // off screen: the distance counts as seen through a 50 degree lens, so zooming in comes
    // closer.
    static float detail_for_view(float distance, float fov_degrees, bool offscreen);

private:
    void _index_bones();
    void _dress(Node& node);
    void _build_shells(int count);
    void _write_shell(ShaderMaterial& shell, int index, int count) const;
    void _write_eye(ShaderMaterial& eye) const;
    void _apply_proportions();
    void _set_pose_scale(std::string_view bone, float scale);
    void _landmarks();

    Node& _view;
    const CatData& _cat;
    CatModels* _models;
    std::function<int()> _fur_shells;
    const Log* _log;

    Node* _rig = nullptr;
    Node* _model = nullptr;
    Skeleton3D* _skeleton = nullptr;
    std::vector<Bone> _bones;  // by skeleton index
    int _pelvis = -1;
    MeshInstance* _fur_mesh = nullptr;
    int _fur_surface = -1;
    std::vector<std::shared_ptr<ShaderMaterial>> _shells;
    std::vector<std::shared_ptr<ShaderMaterial>> _eyes;
    float _fur_detail = 1.0f;
    FurCoat _coat;
    EyeColors _eye_colors;
    float _pupil = DEFAULT_PUPIL;
    float _glow = 0.0f;

    // Where the body's parts are at rest (skeleton space), for the markings: eye, head, jaw,
    // chest, pelvis, tail root and tip, shoulder, hip.
    std::array<glm::vec3, 9> _marks{};
    float _eye_radius = DEFAULT_EYE_RADIUS;

    // Fur spring.
    std::optional<glm::vec3> _last_position;
    float _last_yaw = 0.0f;
    glm::vec3 _fur_offset{0.0f};
    glm::vec3 _fur_velocity{0.0f};
    float _fur_spin = 0.0f;
};

}  // namespace fellnest
