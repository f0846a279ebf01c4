// Keyframe clips: named animations of a skeleton's bones (a cat lying down on its side, rolling
// over, stretching), sampled by time.
//
// A clip holds one track per bone it moves; a track carries rotation keys, position keys or
// both, each list with times rising. Keys are linear: positions are mixed, rotations turned the
// short way by spherical interpolation. Before a track's first key it holds that key, after its
// last key it holds the last one, so a clip sampled past its end stays on its final pose.
//
// Values are local to the bone's parent, in the same space as the bone's rest and pose
// (skeleton_3d.h): a sample can be written straight into a skeleton's pose or blended by whoever
// mixes clips with procedural motion.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec3.hpp>

namespace fellnest {

class Skeleton3D;

struct BoneTrack {
    std::string bone;
    std::vector<float> rotation_times;  // seconds, rising
    std::vector<glm::quat> rotations;   // one per time, unit length
    std::vector<float> position_times;
    std::vector<glm::vec3> positions;

    bool has_rotation() const { return !rotation_times.empty(); }
    bool has_position() const { return !position_times.empty(); }
};

// Empty when the track can be sampled; otherwise what is wrong (for a log line).
std::string track_problem(const BoneTrack& track);

// One bone of a sampled clip. `bone` points into the clip's track, which must outlive it.
struct BoneSample {
    std::string_view bone;
    bool has_rotation = false;
    bool has_position = false;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 position{0.0f};
};

// A sampled clip: one entry per track, in the clip's track order. Reused from frame to frame it
// allocates only when a clip with more tracks than ever before is sampled into it.
struct ClipPose {
    std::vector<BoneSample> bones;

    // nullptr when the clip moves no bone of that name.
    const BoneSample* find(std::string_view bone) const;
};

class AnimationClip {
public:
    std::string name;
    float length = 0.0f;  // seconds; at least the last key's time (see finish)
    std::vector<BoneTrack> tracks;

    // The track of a bone, or nullptr.
    const BoneTrack* track(std::string_view bone) const;
    // Raises `length` to the last key of any track.
    void finish();

    // Every track at `time` into `out`. Allocation-free once `out` has room for the tracks.
    void sample(float time, ClipPose& out) const;
};

// Writes a sampled pose into the skeleton's bone poses, by bone name; bones the skeleton lacks
// are passed over, and so are the parts a track does not move.
void apply_pose(const ClipPose& pose, Skeleton3D& skeleton);

}  // namespace fellnest
