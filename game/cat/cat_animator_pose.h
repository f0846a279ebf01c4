// The plain data of a cat's animation: what the animator reads of its cat (CatAnimInput, filled
// from the view and its motion once per tick), the 24 bones it poses itself and their angle
// triples (BoneTargets), which state's pose is shown (PoseChoice), and where the rig goes
// (RigTargets). Every pose rule of the animator is a function over these, so poses are tested
// without a body, a scene or a GL context.
//
// Angle triples are radians about the skeleton's right (+x), up (+y) and back (+z) axes, applied
// on top of each bone's rest rotation (CatBody::apply_bone). In skeleton space the head lies
// towards +z and the cat's left towards +x, so a positive x angle swings a leg back and lowers
// the head. Rig lengths are metres in the view's frame, whose -z is the cat's forward: a positive
// pitch raises the front, a roll of pi/2 lays the cat on its side, pi on its back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "game/cat/cat_state.h"

namespace fellnest {

// ---- The bones the animator poses ------------------------------------------------------------

enum class PoseBone : std::uint8_t {
    spine, chest, neck, head, ear_L, ear_R, jaw,
    upperarm_L, forearm_L, paw_L,
    upperarm_R, forearm_R, paw_R,
    thigh_L, shin_L, hock_L,
    thigh_R, shin_R, hock_R,
    tail_1, tail_2, tail_3, tail_4, tail_5,
};

inline constexpr std::size_t POSE_BONE_COUNT = 24;

// The skeleton's names, in PoseBone order.
inline constexpr std::array<std::string_view, POSE_BONE_COUNT> POSE_BONE_NAMES = {
    "spine",      "chest",     "neck",   "head",       "ear.L",     "ear.R",  "jaw",
    "upperarm.L", "forearm.L", "paw.L",  "upperarm.R", "forearm.R", "paw.R",
    "thigh.L",    "shin.L",    "hock.L", "thigh.R",    "shin.R",    "hock.R",
    "tail_1",     "tail_2",    "tail_3", "tail_4",     "tail_5",
};
static_assert(static_cast<std::size_t>(PoseBone::tail_5) + 1 == POSE_BONE_COUNT);

inline constexpr std::array<PoseBone, 5> TAIL_POSE_BONES = {
    PoseBone::tail_1, PoseBone::tail_2, PoseBone::tail_3, PoseBone::tail_4, PoseBone::tail_5};

constexpr std::string_view pose_bone_name(PoseBone bone) { return POSE_BONE_NAMES[static_cast<std::size_t>(bone)]; }

// One angle triple per procedural bone; every one starts at (0, 0, 0), the rest pose.
struct BoneTargets {
    std::array<glm::vec3, POSE_BONE_COUNT> angles{};

    glm::vec3& operator[](PoseBone bone) { return angles[static_cast<std::size_t>(bone)]; }
    const glm::vec3& operator[](PoseBone bone) const { return angles[static_cast<std::size_t>(bone)]; }
};

// ---- Legs ------------------------------------------------------------------------------------

enum class CatLeg : std::uint8_t { front_left, front_right, back_left, back_right };

inline constexpr std::array<CatLeg, 4> CAT_LEGS = {CatLeg::front_left, CatLeg::front_right, CatLeg::back_left,
                                                   CatLeg::back_right};
inline constexpr std::array<std::string_view, 4> CAT_LEG_NAMES = {"front_left", "front_right", "back_left",
                                                                  "back_right"};

constexpr bool is_front(CatLeg leg) { return leg == CatLeg::front_left || leg == CatLeg::front_right; }
constexpr bool is_left(CatLeg leg) { return leg == CatLeg::front_left || leg == CatLeg::back_left; }

// ---- What the animator reads ---------------------------------------------------------------

// One tick's view of the cat: its behaviour (state, clocks, idle action, touch, play, hiding),
// its motion's gait and jump, and where the camera and the play target are seen from its
// skeleton. Texts point into the view or into tables and are only valid during the tick.
struct CatAnimInput {
    CatState state = CatState::IDLE;
    float state_age = 0.0f;   // seconds in the state
    float time = 0.0f;        // seconds since the view started
    std::string_view action;  // the idle action under way, "" for none
    float action_progress = 0.0f;  // 0..1
    std::string_view quirk;   // "window", "door", ...; "" for none

    // Petting.
    bool touch_active = false;
    std::string_view touch_zone;  // "head", "chin", "neck", "back", "belly", "tail", "legs", ""
    float touch_energy = 0.0f;    // 0..1
    glm::vec3 touch_local{0.0f};  // the touch point in skeleton space

    // The leg with a bent paw, if any.
    bool has_bent_leg = false;
    CatLeg bent_leg = CatLeg::front_left;

    // Errands, quirks and hiding.
    bool paper_near = false;        // the paper roll is within reach (PAPER)
    std::string_view litter_phase;  // "dig", "squat" or "cover" (LITTER)
    float box_hide_time = 0.0f;     // seconds left of ducking into the box (IN_BOX)
    std::string_view hide_kind;     // "box" or another hiding place's kind (HIDING)
    float peek_amount = 0.0f;       // 0..1: how far it looks out of its hiding place
    float peek_time = 0.0f;         // > 0 while peeking
    bool settled_on_blanket = false;
    bool scratching = false;        // at the bed at bedtime (NUDGE)
    bool bedtime = false;

    // Play.
    bool has_play_target = false;
    glm::vec3 play_target_local{0.0f};  // in skeleton space
    float play_target_height = 0.0f;    // metres above the cat's feet
    float pounce_t = 0.0f;              // 0..1 through the pounce
    float stalk_time = 0.0f;            // seconds stalking

    // Moods and timers of the view.
    float irritated_time = 0.0f;
    float ears_back_time = 0.0f;  // the view's; the animator hands back what is left
    std::string_view mood;        // the needs' mood ("happy", "hungry", ...)
    float purr_time = 0.0f;       // the voice's purr still to come
    float voice_jaw = 0.0f;       // radians the voice opens the jaw now (a meow, a hiss)

    // The camera, seen from the skeleton.
    bool has_camera = false;
    glm::vec3 camera_local{0.0f};

    // The motion.
    float gait = 0.0f;         // 0 standing, 1 walking, up to 1.6 running
    float stride_phase = 0.0f;
    float jump_prep = 0.0f;    // crouch time left before a jump
    float jump_t = 0.0f;       // 0..1 through the flight
    float land_time = 0.0f;    // landing time left

    float body_scale = 1.0f;

    bool is_touched() const { return touch_active; }
    // The front leg that does the work: the right one when the left is bent, else the left.
    CatLeg good_leg() const {
        return has_bent_leg && bent_leg == CatLeg::front_left ? CatLeg::front_right : CatLeg::front_left;
    }
    bool good_side_left() const { return good_leg() == CatLeg::front_left; }
};

// ---- Which pose is shown -------------------------------------------------------------------

inline constexpr float SETTLE_SIT_SECONDS = 0.6f;  // lying down: sitting first...
inline constexpr float SETTLE_SECONDS = 1.2f;      // ...then crouching until here

struct PoseChoice {
    CatState pose = CatState::IDLE;  // the state whose pose is shown
    bool lying_state = false;        // the state is one the cat lies in, settled or not
    bool lying = false;              // lies now (settled into its lying state)
    bool side = false;               // lies stretched on its side rather than curled
};

// Hiding shows a loaf; sleeping and lounging sit, then crouch, before they lie; a loaf crouches
// first. The cat lies in SLEEP, UNDER_BLANKET, LOUNGE, and in NUDGE settled on the blanket; on
// its side only in LOUNGE.
PoseChoice choose_pose(CatState state, float state_age, bool settled_on_blanket);

// ---- Where the rig goes --------------------------------------------------------------------

inline constexpr float LYING_X = 0.25f;
inline constexpr float LYING_Y = 0.06f;
inline constexpr float ROLL_HEIGHT = 0.32f;
// A sitting cat: its haunches on the floor, the front legs straight under a raised chest. The
// body tips back SIT_PITCH about a point low in its middle, which keeps the hind feet where the
// standing cat had them, and comes down SIT_DROP more until the front paws are planted. The
// spine and the chest then bend forward by SIT_SPINE and SIT_CHEST, so the back rises steeply
// from the haunches and rounds into the shoulders, which stay at the front legs' height; what
// is left of the lean at the chest, SIT_LEAN, is what the front legs and the neck take back.
// On this skeleton that gives a back of about 65 degrees over the loins and 40 from hip to
// shoulder; a straight back leaning only as far as the front legs allow stayed at 30.
inline constexpr float SIT_PITCH = 1.0f;
inline constexpr float SIT_PIVOT_Y = 0.09f;
inline constexpr float SIT_PIVOT_Z = 0.02f;
inline constexpr float SIT_DROP = 0.002f;
inline constexpr float SIT_SPINE = 0.3f;
inline constexpr float SIT_CHEST = 0.3f;
inline constexpr float SIT_LEAN = SIT_PITCH - SIT_SPINE - SIT_CHEST;
inline constexpr float BOX_HIDE_SECONDS = 1.6f;
inline constexpr float HIGH_TOY = 0.14f;        // metres: a toy above this is reared up to
inline constexpr float LAND_SECONDS = 0.2f;

// Target placement of the rig and how far the eyes are open.
struct RigTargets {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float roll = 0.0f, pitch = 0.0f, yaw = 0.0f;
    float eyes = 1.0f;
};

// The rig's targets for one tick: lying, the pose state's placement, the idle action's, petting,
// the idle sway, the limp, landing, hiding in a box, all shrunk by the weight of a clip.
RigTargets rig_targets(const CatAnimInput& in, const PoseChoice& pose, float clip_weight);

}  // namespace fellnest
