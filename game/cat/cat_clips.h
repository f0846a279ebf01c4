// The cat's hand-made keyframe clips (lying on the side, rolling on the back, the two stretches),
// which the animator blends over its procedural poses. One CatClips serves every cat of the
// game: the clip file is read on first use and kept.
//
// Ears, eyes and jaw never take values from a clip (SKIP), so they stay with the animator; of
// position tracks only the pelvis's is kept, which carries the whole body through a clip. A pose
// sampled from a clip maps bone names to rotations relative to the parent, as the skeleton's
// rest and pose are, plus the pelvis position when the clip moves it (CatBody::apply_clip).
//
// Without the file, or without a clip of a name, `has` says no and the animator stays
// procedural. The file is read once, whatever it holds: a file that holds no clip is not read
// again on every question.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/animation_clip.h"

namespace fellnest {

class FileSystem;
class Log;

class CatClips {
public:
    static constexpr std::string_view PATH = "assets/cats/brumo_anims.glb";
    // Clips that loop past their end, from this many seconds on (frame 44 at 30 frames a second
    // starts the roll's seamless loop).
    static constexpr std::array<std::pair<std::string_view, float>, 1> LOOP_FROM = {{{"roll", 44.0f / 30.0f}}};
    static constexpr std::array<std::string_view, 6> SKIP = {"root", "ear.L", "ear.R", "eye.L", "eye.R", "jaw"};
    // The clips the animator asks for.
    static constexpr std::array<std::string_view, 4> NAMES = {"lie_side", "roll", "stretch", "hind_stretch"};
    // The shortest loop: a clip whose loop start lies at its end still has somewhere to go.
    static constexpr float MIN_LOOP = 0.01f;

    // Reads `PATH` below `res_dir` through `files` when first asked. With `disabled` (the debug
    // start option --no-clips) every clip is missing and the file is never read. All references
    // must outlive this object.
    CatClips(FileSystem& files, std::filesystem::path res_dir, const Log& log, bool disabled = false);
    CatClips(const CatClips&) = delete;
    CatClips& operator=(const CatClips&) = delete;

    bool has(std::string_view name);
    // Seconds; 0 for an unknown clip.
    float length(std::string_view name);
    // The time to sample after `elapsed` seconds in the clip: `elapsed` within the clip; past
    // its end a looping clip (LOOP_FROM) runs on from its loop start, start + (elapsed - start)
    // mod max(end - start, MIN_LOOP), and any other clip holds its end.
    float clip_time(std::string_view name, float elapsed);
    // The pose at `time` into `out` (emptied for an unknown clip). `out` names its bones from
    // this object, which must outlive it; it allocates only when it needs more room than ever
    // before.
    void sample(std::string_view name, float time, ClipPose& out);

    // How many times the file was read: once at most.
    int reads() const { return _reads; }

private:
    struct Entry {
        AnimationClip clip;  // rotation tracks of the bones that take them, the pelvis's position
        float loop_from = -1.0f;  // < 0: holds its end
    };

    const Entry* _find(std::string_view name);
    void _load();

    FileSystem& _files;
    std::filesystem::path _res_dir;
    const Log& _log;
    bool _disabled;
    bool _tried = false;
    int _reads = 0;
    std::vector<Entry> _clips;
};

}  // namespace fellnest
