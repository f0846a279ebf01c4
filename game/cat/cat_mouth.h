// CatMouth: the inside of the cat's mouth, made at run time and hung on its head and jaw bones:
// a dark cavity that shows when the jaw drops, two small fangs once it is well open, and a pink
// tongue that pokes out to groom, lick and drink. The chin drops a little with the jaw.
//
// The animator drives it at the end of every bone update with the bone time and its smoothed
// jaw angle. What the mouth does is worked out as plain values (MouthShape) by mouth_step, so it
// is tested without a scene; CatMouth only puts those values on its nodes.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/handle.h"
#include "game/cat/cat_animator_pose.h"

namespace fellnest {

class BoneAttachment3D;
class MeshInstance;
class Node;
class Skeleton3D;

inline constexpr glm::vec3 MOUTH_TOP{0.0f, 0.3f, 0.221f};  // skeleton space, the top of the open mouth
inline constexpr float JAW_FULL_OPEN = 0.5f;  // jaw angle (radians) of a fully open mouth
inline constexpr float CHIN_DROP = 0.005f;    // metres the chin moves down when fully open
inline constexpr glm::vec3 MOUTH_COLOR{0.2f, 0.04f, 0.05f};
inline constexpr glm::vec3 TONGUE_COLOR{0.93f, 0.5f, 0.55f};
inline constexpr glm::vec3 FANG_COLOR{0.97f, 0.95f, 0.9f};

// How far the tongue wants to be out (0..1) for the idle action under way: licking the paw
// while grooming (not while the paw wipes the face), the flank, the lips, another cat, and the
// lapping of a drink.
float tongue_target(const CatAnimInput& in);

struct MouthState {
    float tongue_out = 0.0f;  // 0..1
    float mouth_open = 0.0f;  // 0..1
};

// One step's result, in the frames of the head anchor (cavity, fangs) and the jaw anchor
// (tongue); `chin_drop` is how far the jaw bone moves along the skeleton's down.
struct MouthShape {
    float mouth_open = 0.0f;
    float tongue_out = 0.0f;
    float chin_drop = 0.0f;
    bool cavity_visible = false;
    glm::vec3 cavity_scale{0.0f};
    glm::vec3 cavity_position{0.0f};
    bool fangs_visible = false;
    bool tongue_visible = false;
    glm::vec3 tongue_position{0.0f};
    glm::vec2 tongue_turn{0.0f};  // about x (tip down), then about y (side to side)
};

// Eases the tongue towards `target` over `delta` seconds and opens the mouth by the jaw's x
// angle, or a little by the tongue alone. `time` is the view's clock; `licking_lips` swings the
// tongue from side to side.
MouthShape mouth_step(MouthState& state, float delta, float target, float jaw_angle, float time,
                      bool licking_lips);

class CatMouth {
public:
    static constexpr float TONGUE_EASE = 18.0f;
    static constexpr float CAVITY_SHOWN = 0.04f;  // mouth-open above which each part shows
    static constexpr float FANGS_SHOWN = 0.3f;
    static constexpr float TONGUE_SHOWN = 0.1f;
    static constexpr float TONGUE_OUT_SHOWN = 0.05f;

    // `skeleton` is the cat's (none: no mouth). The parts hang under it; once it is freed the
    // mouth does nothing.
    explicit CatMouth(Skeleton3D* skeleton);
    CatMouth(const CatMouth&) = delete;
    CatMouth& operator=(const CatMouth&) = delete;

    // Makes the parts. Without a skeleton that has both `head` and `jaw` nothing is made and
    // update does nothing.
    void build();
    bool built() const { return _jaw >= 0 && _skeleton_life.alive(); }

    // One step with the animator's bone time and its current jaw angle (x, radians).
    void update(float delta, const CatAnimInput& in, float jaw_angle);

    const MouthState& state() const { return _state; }
    const MouthShape& shape() const { return _shape; }
    // The parts, for whoever must see them; null until built.
    MeshInstance* cavity() const { return _cavity; }
    Node* fangs() const { return _fangs; }
    Node* tongue() const { return _tongue; }

private:
    Skeleton3D* _skeleton;
    LifeToken _skeleton_life;  // a raw pointer with its life token, as the attachments hold it
    int _jaw = -1;
    glm::vec3 _jaw_rest{0.0f};  // the jaw's rest position in its parent's frame
    glm::vec3 _down{0.0f, -1.0f, 0.0f};  // the skeleton's down in that frame
    BoneAttachment3D* _head_anchor = nullptr;
    BoneAttachment3D* _jaw_anchor = nullptr;
    MeshInstance* _cavity = nullptr;
    Node* _fangs = nullptr;
    Node* _tongue = nullptr;
    MouthState _state;
    MouthShape _shape;
};

}  // namespace fellnest
