// The cat's hand-made clips, on the skeleton of cat_rig.h: "lie_side" (lying relaxed on its
// side), "roll" (rolling onto its back, then rocking from side to side; from frame 44 at 30 per
// second it loops seamlessly to its end), "stretch" (the front stretch, bottom up) and
// "hind_stretch" (each hind leg stretched back in turn). The body moves through the pelvis: its
// rotation and its position relative to the root. Poses are baked at 30 frames a second so the
// loop start falls on a key, and the floor is found for every frame from the posed body itself.
#pragma once

#include <string>
#include <vector>

#include "content/cat/cat_rig.h"

namespace fellnest::catgen {

struct CatModel;

inline constexpr float CLIP_FPS = 30.0f;
inline constexpr int ROLL_LOOP_FRAME = 44;

struct Clip {
    std::string name;
    std::vector<float> times;  // seconds, from 0, one per frame
    std::vector<Pose> poses;
    std::vector<int> bones;    // bones with a rotation track (never root, ears, eyes or jaw)

    float length() const { return times.empty() ? 0.0f : times.back(); }
};

// The four clips; `model` gives the posed body's lowest points to set the body on the floor.
std::vector<Clip> build_cat_clips(const CatModel& model);

}  // namespace fellnest::catgen
