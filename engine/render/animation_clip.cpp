/*
 * Samples keyframe tracks at a moment in time and carries the result over to a skeleton. For each
 * track, sample asks find_span for the keys around the time, blends them and fills one entry of a
 * ClipPose, which apply_pose then writes to the bones by name. The search relies on rising times,
 * which track_problem checks and sample does not, so tracks need that check before they are
 * sampled.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_geometric.hpp>

#include "engine/render/skeleton_3d.h"

namespace fellnest {

namespace {

// Equal neighbours pass, so two keys may share a time to make a jump. NaN and infinity fail,
// because the search and the division in find_span need finite, ordered times.
bool rising(const std::vector<float>& times) {
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (!std::isfinite(times[i])) return false;
        if (i > 0 && times[i] < times[i - 1]) return false;
    }
    return true;
}

// The key just before `time` and how far towards the next one it is; times are rising.
struct Span {
    std::size_t a = 0;
    std::size_t b = 0;
    float t = 0.0f;
};

Span find_span(const std::vector<float>& times, float time) {
    const std::size_t n = times.size();
    // The negated comparison also sends a NaN time to the first key.
    if (n == 1 || !(time > times.front())) return {};
    if (time >= times.back()) return {n - 1, n - 1, 0.0f};
    // The first key later than `time`; the two returns above guarantee that it exists and has a
    // key before it. With times 0, 1, 3 and time 1.5, b is 2, a is 1 and the fraction is 0.5 / 2 =
    // 0.25.
    const std::size_t b = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    const std::size_t a = b - 1;
    const float gap = times[b] - times[a];
    return {a, b, gap > 0.0f ? (time - times[a]) / gap : 0.0f};
}

}  // namespace

std::string track_problem(const BoneTrack& track) {
    if (track.bone.empty()) return "track without a bone name";
    if (track.rotation_times.size() != track.rotations.size()) return "rotation keys and times differ in number";
    if (track.position_times.size() != track.positions.size()) return "position keys and times differ in number";
    if (!rising(track.rotation_times) || !rising(track.position_times)) return "key times do not rise";
    if (!track.has_rotation() && !track.has_position()) return "track without keys";
    return {};
}

const BoneSample* ClipPose::find(std::string_view bone) const {
    for (const BoneSample& b : bones) {
        if (b.bone == bone) return &b;
    }
    return nullptr;
}

const BoneTrack* AnimationClip::track(std::string_view bone) const {
    for (const BoneTrack& t : tracks) {
        if (t.bone == bone) return &t;
    }
    return nullptr;
}

// Looks only at each track's final key, which is the latest because times rise. A `length` already
// beyond the keys is kept, so a clip can hold its last pose for a while.
void AnimationClip::finish() {
    for (const BoneTrack& t : tracks) {
        if (!t.rotation_times.empty()) length = std::max(length, t.rotation_times.back());
        if (!t.position_times.empty()) length = std::max(length, t.position_times.back());
    }
}

void AnimationClip::sample(float time, ClipPose& out) const {
    out.bones.resize(tracks.size());
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const BoneTrack& track = tracks[i];
        BoneSample& s = out.bones[i];
        s.bone = track.bone;
        // A list whose times and values differ in number counts as not moved, which keeps the
        // indices from find_span valid for both.
        s.has_rotation = track.has_rotation() && track.rotations.size() == track.rotation_times.size();
        s.has_position = track.has_position() && track.positions.size() == track.position_times.size();
        if (s.has_rotation) {
            const Span k = find_span(track.rotation_times, time);
            const glm::quat q = k.a == k.b ? track.rotations[k.a]
                                           : glm::slerp(track.rotations[k.a], track.rotations[k.b], k.t);
            // Close keys are mixed linearly by slerp, which leaves them a little short.
            s.rotation = glm::normalize(q);
        } else {
            // `out` is reused, so parts without keys are reset or they would show values from an
            // earlier sample.
            s.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        }
        if (s.has_position) {
            const Span k = find_span(track.position_times, time);
            s.position = k.a == k.b ? track.positions[k.a]
                                    : track.positions[k.a] + (track.positions[k.b] - track.positions[k.a]) * k.t;
        } else {
            s.position = glm::vec3(0.0f);
        }
    }
}

// Bones without a track keep the pose they had, including one left by a clip applied before.
void apply_pose(const ClipPose& pose, Skeleton3D& skeleton) {
    for (const BoneSample& s : pose.bones) {
        const int bone = skeleton.find_bone(s.bone);
        if (bone < 0) continue;
        if (s.has_rotation) skeleton.set_bone_pose_rotation(bone, s.rotation);
        if (s.has_position) skeleton.set_bone_pose_position(bone, s.position);
    }
}

}  // namespace fellnest
