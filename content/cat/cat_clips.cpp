#include "content/cat/cat_clips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include <glm/geometric.hpp>

#include "content/cat/cat_model.h"

namespace fellnest::catgen {

namespace {

constexpr float PI = 3.14159265358979f;

// A pose written as the game writes bone targets: three angles per bone about the skeleton's
// right, up and back axes, plus where the pelvis is shifted to (its height is found from the
// floor, so only x and z count).
struct Angles {
    std::array<glm::vec3, BONE_COUNT> a{};
    glm::vec3 shift{0.0f};

    glm::vec3& operator[](std::string_view bone) {
        const int i = bone_index(bone);
        if (i < 0) throw std::invalid_argument("no bone " + std::string(bone));
        return a[std::size_t(i)];
    }
    // Left and right bones of a pair.
    void pair(std::string_view base, glm::vec3 left, glm::vec3 right) {
        (*this)[std::string(base) + ".L"] = left;
        (*this)[std::string(base) + ".R"] = right;
    }
    // The same bend on both sides, mirrored (the right one's yaw and roll negated).
    void both(std::string_view base, glm::vec3 v) { pair(base, v, {v.x, -v.y, -v.z}); }
};

Angles mix(const Angles& p, const Angles& q, float t) {
    Angles out;
    for (std::size_t i = 0; i < BONE_COUNT; ++i) out.a[i] = p.a[i] + (q.a[i] - p.a[i]) * t;
    out.shift = p.shift + (q.shift - p.shift) * t;
    return out;
}

float ease(float t) { return t * t * (3.0f - 2.0f * t); }

struct Key {
    float time;
    Angles pose;
};

// The pose between keys, eased so every key is a gentle stop.
Angles between(const std::vector<Key>& keys, float t) {
    if (t <= keys.front().time) return keys.front().pose;
    for (std::size_t k = 0; k + 1 < keys.size(); ++k) {
        if (t <= keys[k + 1].time) {
            const float u = (t - keys[k].time) / (keys[k + 1].time - keys[k].time);
            return mix(keys[k].pose, keys[k + 1].pose, ease(u));
        }
    }
    return keys.back().pose;
}

// ---- The floor ------------------------------------------------------------------------------

// Sample points of the body for finding the floor under a pose: all of the fur and the pads,
// with the bone each hangs on most.
struct Contact {
    std::vector<glm::vec3> rest;
    std::vector<glm::u16vec4> joints;
    std::vector<glm::vec4> weights;
    std::vector<char> front_paw, hind_paw;

    explicit Contact(const CatModel& model) {
        const int paws[2] = {bone_index("paw.L"), bone_index("paw.R")};
        const int hocks[2] = {bone_index("hock.L"), bone_index("hock.R")};
        for (const ModelSurface& s : model.surfaces) {
            if (s.material != "Fur" && s.material != "PawPad") continue;
            for (std::size_t i = 0; i < s.positions.size(); ++i) {
                rest.push_back(s.positions[i]);
                joints.push_back(s.joints[i]);
                weights.push_back(s.weights[i]);
                const int main = s.joints[i][0];
                front_paw.push_back(main == paws[0] || main == paws[1] ? 1 : 0);
                hind_paw.push_back(main == hocks[0] || main == hocks[1] ? 1 : 0);
            }
        }
    }

    // Lowest height of all points, of the front paws and of the hind paws under `pose`.
    std::array<float, 3> lowest(const Pose& pose) const {
        const auto m = skin_matrices(pose);
        std::array<float, 3> low{INFINITY, INFINITY, INFINITY};
        for (std::size_t i = 0; i < rest.size(); ++i) {
            glm::vec4 p(0.0f);
            for (int k = 0; k < 4; ++k) {
                if (weights[i][k] > 0.0f) p += (m[joints[i][k]] * glm::vec4(rest[i], 1.0f)) * weights[i][k];
            }
            low[0] = std::min(low[0], p.y);
            if (front_paw[i]) low[1] = std::min(low[1], p.y);
            if (hind_paw[i]) low[2] = std::min(low[2], p.y);
        }
        return low;
    }
};

enum class Floor {
    Lowest,     // whatever is lowest rests on the floor
    FourPaws,   // the body pitches until front and hind paws stand level, then they stand on it
};

Pose to_pose(const Angles& angles, float extra_pitch) {
    Pose pose;
    const int pelvis = bone_index("pelvis");
    for (std::size_t i = 0; i < BONE_COUNT; ++i) {
        glm::vec3 a = angles.a[i];
        if (int(i) == pelvis) a.x += extra_pitch;
        pose.rotation[i] = angles_to_quat(a);
    }
    pose.pelvis_offset = {angles.shift.x, 0.0f, angles.shift.z};
    return pose;
}

Pose on_floor(const Angles& angles, Floor floor, const Contact& contact, float rest_low) {
    float pitch = 0.0f;
    if (floor == Floor::FourPaws) {
        // More pitch lowers the front: find where both pairs of paws are level.
        float lo = -0.6f, hi = 0.6f;
        for (int it = 0; it < 24; ++it) {
            pitch = 0.5f * (lo + hi);
            const auto low = contact.lowest(to_pose(angles, pitch));
            if (low[1] > low[2]) lo = pitch; else hi = pitch;
        }
    }
    Pose pose = to_pose(angles, pitch);
    pose.pelvis_offset.y = rest_low - contact.lowest(pose)[0];
    return pose;
}

Clip bake(const char* name, float length, const std::function<Angles(float)>& at, Floor floor, const Contact& contact) {
    static constexpr std::array<std::string_view, 6> SKIP = {"root", "ear.L", "ear.R", "eye.L", "eye.R", "jaw"};
    Clip clip;
    clip.name = name;
    for (std::size_t i = 0; i < BONE_COUNT; ++i) {
        if (std::find(SKIP.begin(), SKIP.end(), BONES[i].name) == SKIP.end()) clip.bones.push_back(int(i));
    }
    const float rest_low = contact.lowest(Pose())[0];
    const int frames = int(std::lround(length * CLIP_FPS));
    for (int f = 0; f <= frames; ++f) {
        const float t = float(f) / CLIP_FPS;
        clip.times.push_back(t);
        clip.poses.push_back(on_floor(at(t), floor, contact, rest_low));
    }
    return clip;
}

// ---- Poses ---------------------------------------------------------------------------------

// Front legs bend at the elbow with the forearm swinging forward (negative), hind legs at the
// knee with the shin swinging back (positive) and at the hock forward again.
Angles crouch() {
    Angles p;
    p.both("upperarm", {0.55f, 0.0f, 0.0f});
    p.both("forearm", {-1.0f, 0.0f, 0.0f});
    p.both("paw", {0.45f, 0.0f, 0.0f});
    p.both("thigh", {-0.65f, 0.0f, 0.0f});
    p.both("shin", {1.05f, 0.0f, 0.0f});
    p.both("hock", {-0.4f, 0.0f, 0.0f});
    p["neck"] = {-0.15f, 0.0f, 0.0f};
    p["tail_1"] = {0.1f, 0.0f, 0.0f};
    return p;
}

// Lying on its right side, the left side up, legs loose and the head resting.
Angles lying_on_side() {
    Angles p;
    p["pelvis"] = {0.0f, 0.0f, 1.48f};
    p["spine"] = {0.06f, 0.0f, 0.0f};
    p["chest"] = {0.04f, 0.0f, 0.0f};
    p["neck"] = {0.1f, -0.2f, -0.25f};
    p["head"] = {0.05f, -0.12f, -0.3f};
    // The upper legs drape over the lower ones.
    p.pair("upperarm", {-0.55f, 0.0f, -0.38f}, {-0.35f, 0.0f, 0.0f});
    p.pair("forearm", {-0.35f, 0.0f, 0.0f}, {-0.2f, 0.0f, 0.0f});
    p.pair("paw", {0.6f, 0.0f, 0.0f}, {0.45f, 0.0f, 0.0f});
    p.pair("thigh", {-0.5f, 0.0f, -0.42f}, {-0.35f, 0.0f, 0.1f});
    p.pair("shin", {0.55f, 0.0f, 0.0f}, {0.35f, 0.0f, 0.0f});
    p.pair("hock", {0.1f, 0.0f, 0.0f}, {0.15f, 0.0f, 0.0f});
    // The tail drops to the floor and curves round towards the hind paws.
    p["tail_1"] = {-0.15f, 0.45f, 0.0f};
    p["tail_2"] = {-0.2f, 0.1f, 0.0f};
    p["tail_3"] = {-0.25f, 0.0f, 0.0f};
    p["tail_4"] = {-0.25f, 0.0f, 0.0f};
    p["tail_5"] = {-0.2f, 0.0f, 0.0f};
    return p;
}

Clip lie_side(const Contact& contact) {
    Angles half = mix(crouch(), lying_on_side(), 0.45f);
    half["pelvis"] = {0.0f, 0.0f, 0.55f};
    Angles settled = lying_on_side();
    settled["head"] += glm::vec3(0.08f, 0.0f, 0.0f);
    settled["tail_5"] += glm::vec3(0.0f, 0.15f, 0.0f);
    const std::vector<Key> keys = {
        {0.0f, Angles()}, {0.45f, crouch()}, {1.05f, half}, {1.7f, lying_on_side()}, {2.4f, settled}};
    return bake("lie_side", 2.4f, [&](float t) { return between(keys, t); }, Floor::Lowest, contact);
}

// On its back: front paws folded to the chest, hind legs bent and open.
Angles belly_up() {
    Angles p;
    p["pelvis"] = {0.0f, 0.0f, PI};
    p["spine"] = {0.1f, 0.0f, 0.0f};
    p["neck"] = {0.15f, 0.0f, 0.0f};
    p["head"] = {-0.25f, 0.0f, 0.0f};
    p.both("upperarm", {-1.1f, 0.0f, 0.3f});
    p.both("forearm", {-1.4f, 0.0f, 0.0f});
    p.both("paw", {0.9f, 0.0f, 0.0f});
    p.both("thigh", {-0.9f, 0.0f, 0.45f});
    p.both("shin", {1.2f, 0.0f, 0.0f});
    p.both("hock", {-0.6f, 0.0f, 0.0f});
    p["tail_1"] = {-0.1f, 0.0f, 0.0f};
    return p;
}

Clip roll(const Contact& contact) {
    constexpr float LOOP_START = float(ROLL_LOOP_FRAME) / CLIP_FPS;
    constexpr float PERIOD = 2.4f;  // one rock to each side and back
    // Rocking from side to side on its back: every term periodic in PERIOD, so the loop's end
    // meets its start.
    auto rocking = [](Angles p, float since) {
        const float w = 2.0f * PI / PERIOD;
        const float rock = std::sin(w * since);
        p["pelvis"].z += 0.5f * rock;
        p["spine"].z -= 0.12f * rock;
        p["chest"].z -= 0.12f * rock;
        p["neck"].y -= 0.25f * rock;
        p["head"].z -= 0.2f * rock;
        for (int i = 0; i < 5; ++i) p["tail_" + std::to_string(i + 1)].y += 0.28f * std::sin(w * since - 0.6f * float(i));
        const float paddle = std::sin(2.0f * w * since);
        p["forearm.L"].x += 0.25f * paddle;
        p["forearm.R"].x -= 0.25f * paddle;
        p["shin.L"].x += 0.15f * rock;
        p["shin.R"].x -= 0.15f * rock;
        return p;
    };
    Angles side = lying_on_side();
    side["pelvis"] = {0.0f, 0.0f, 1.5f};
    // The way over ends on the rocking's first pose, so the rock starts where the roll ends.
    const std::vector<Key> keys = {{0.0f, Angles()}, {0.35f, crouch()}, {0.85f, side}, {LOOP_START, rocking(belly_up(), 0.0f)}};
    auto at = [&](float t) { return t <= LOOP_START ? between(keys, t) : rocking(belly_up(), t - LOOP_START); };
    return bake("roll", LOOP_START + PERIOD, at, Floor::Lowest, contact);
}

// The front stretch: front legs reaching forward along the floor, chest low, bottom up.
Angles bow() {
    Angles p;
    p["pelvis"] = {0.45f, 0.0f, 0.0f};
    p["spine"] = {0.12f, 0.0f, 0.0f};
    p["chest"] = {0.08f, 0.0f, 0.0f};
    p["neck"] = {-0.75f, 0.0f, 0.0f};
    p["head"] = {-0.15f, 0.0f, 0.0f};
    p.both("upperarm", {-1.35f, 0.0f, 0.0f});
    p.both("forearm", {-0.55f, 0.0f, 0.0f});
    p.both("paw", {1.1f, 0.0f, 0.0f});
    p.both("thigh", {-0.35f, 0.0f, 0.0f});
    p.both("shin", {0.05f, 0.0f, 0.0f});
    p.both("hock", {-0.1f, 0.0f, 0.0f});
    p["tail_1"] = {0.7f, 0.0f, 0.0f};
    p["tail_2"] = {-0.08f, 0.0f, 0.0f};
    p["tail_3"] = {-0.1f, 0.0f, 0.0f};
    p["tail_4"] = {-0.1f, 0.0f, 0.0f};
    p["tail_5"] = {-0.15f, 0.0f, 0.0f};
    p.shift = {0.0f, 0.0f, -0.02f};
    return p;
}

Clip stretch(const Contact& contact) {
    Angles deeper = bow();
    deeper["spine"].x += 0.05f;
    deeper.both("upperarm", {-1.45f, 0.0f, 0.0f});
    const std::vector<Key> keys = {{0.0f, Angles()}, {0.75f, bow()}, {1.7f, deeper}, {2.5f, Angles()}};
    return bake("stretch", 2.5f, [&](float t) { return between(keys, t); }, Floor::FourPaws, contact);
}

// One hind leg stretched straight back and up, the body leaning forward onto the others.
Angles hind_leg_back(bool right) {
    Angles p;
    p["pelvis"] = {0.06f, 0.0f, 0.0f};
    p["spine"] = {-0.08f, 0.0f, 0.0f};
    p["head"] = {-0.15f, 0.0f, 0.0f};
    const std::string side = right ? ".R" : ".L";
    const std::string other = right ? ".L" : ".R";
    p["thigh" + side] = {1.15f, 0.0f, 0.0f};
    p["shin" + side] = {-0.45f, 0.0f, 0.0f};
    p["hock" + side] = {0.45f, 0.0f, 0.0f};
    p["thigh" + other] = {-0.15f, 0.0f, 0.0f};
    p["shin" + other] = {0.25f, 0.0f, 0.0f};
    p["hock" + other] = {-0.1f, 0.0f, 0.0f};
    p.both("upperarm", {0.1f, 0.0f, 0.0f});
    p.both("forearm", {-0.1f, 0.0f, 0.0f});
    p["tail_1"] = {0.35f, 0.0f, 0.0f};
    p["tail_3"] = {-0.1f, 0.0f, 0.0f};
    p["tail_5"] = {-0.15f, 0.0f, 0.0f};
    p.shift = {0.0f, 0.0f, 0.018f};
    return p;
}

Clip hind_stretch(const Contact& contact) {
    Angles right_far = hind_leg_back(true);
    right_far["thigh.R"].x += 0.1f;
    Angles left_far = hind_leg_back(false);
    left_far["thigh.L"].x += 0.1f;
    const std::vector<Key> keys = {{0.0f, Angles()},           {0.55f, hind_leg_back(true)}, {1.1f, right_far},
                                   {1.5f, Angles()},           {2.05f, hind_leg_back(false)}, {2.6f, left_far},
                                   {3.0f, Angles()}};
    return bake("hind_stretch", 3.0f, [&](float t) { return between(keys, t); }, Floor::FourPaws, contact);
}

}  // namespace

std::vector<Clip> build_cat_clips(const CatModel& model) {
    const Contact contact(model);
    return {lie_side(contact), roll(contact), stretch(contact), hind_stretch(contact)};
}

}  // namespace fellnest::catgen
