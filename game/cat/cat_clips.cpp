/*
 * Reads the cats' animation clips from one binary glTF file and samples them by name. The first
 * lookup triggers the load, and all later ones search the list it filled. If loading is disabled
 * or fails, the list stays empty and the queries give neutral answers: no clip, length 0, time
 * unchanged, an empty pose. A caller turns elapsed time into clip time with clip_time and hands
 * the result to sample.
 */
#include "game/cat/cat_clips.h"

#include <algorithm>
#include <cmath>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/render/gltf/gltf.h"

namespace fellnest {

namespace {

constexpr std::string_view PELVIS = "pelvis";

bool skipped(std::string_view bone) {
    return std::find(CatClips::SKIP.begin(), CatClips::SKIP.end(), bone) != CatClips::SKIP.end();
}

// Returns -1 for a clip that does not loop, since 0 is a valid loop start.
float loop_start(std::string_view name) {
    for (const auto& [clip, from] : CatClips::LOOP_FROM) {
        if (clip == name) return from;
    }
    return -1.0f;
}

}  // namespace

CatClips::CatClips(FileSystem& files, std::filesystem::path res_dir, const Log& log, bool disabled)
    : _files(files), _res_dir(std::move(res_dir)), _log(log), _disabled(disabled) {}

void CatClips::_load() {
    if (_tried || _disabled) return;
    // Set before any reading, so a missing or broken file is warned about once and not tried again
    // at each lookup.
    _tried = true;
    const std::filesystem::path path = _res_dir / std::string(PATH);
    if (!_files.exists(path)) {
        _log.warning(format_text("Katzen-Clips: %s fehlt; die Katzen bewegen sich ohne Clips", path.string()));
        return;
    }
    std::string bytes;
    ++_reads;
    if (const FsStatus read = _files.read_file(path, bytes); !read) {
        _log.warning(format_text("Katzen-Clips: %s nicht lesbar (%s)", path.string(), read.error));
        return;
    }
    GlbModel file = load_glb_bytes(bytes, path.string());
    if (!file.ok()) {
        _log.warning(format_text("Katzen-Clips: %s", file.error));
        return;
    }
    for (AnimationClip& source : file.clips) {
        Entry entry;
        entry.clip.name = source.name;
        entry.clip.length = source.length;
        entry.loop_from = loop_start(source.name);
        for (BoneTrack& track : source.tracks) {
            if (track.bone.empty() || skipped(track.bone)) continue;
            // Only the pelvis keeps its positions; other bones keep rotation alone, and a track
            // left with neither is dropped below.
            if (track.bone != PELVIS) {
                track.position_times.clear();
                track.positions.clear();
            }
            if (!track.has_rotation() && !track.has_position()) continue;
            entry.clip.tracks.push_back(std::move(track));
        }
        if (source.name.empty()) continue;
        _clips.push_back(std::move(entry));
    }
    if (_clips.empty()) _log.warning(format_text("Katzen-Clips: %s enthält keinen Clip", path.string()));
}

// The pointer stays valid because _clips is filled only during the single load. Of two clips with
// the same name the first is found.
const CatClips::Entry* CatClips::_find(std::string_view name) {
    _load();
    for (const Entry& e : _clips) {
        if (e.clip.name == name) return &e;
    }
    return nullptr;
}

bool CatClips::has(std::string_view name) { return _find(name) != nullptr; }

float CatClips::length(std::string_view name) {
    const Entry* e = _find(name);
    return e != nullptr ? e->clip.length : 0.0f;
}

float CatClips::clip_time(std::string_view name, float elapsed) {
    const Entry* e = _find(name);
    if (e == nullptr) return elapsed;
    const float end = e->clip.length;
    if (elapsed <= end) return elapsed;
    if (e->loop_from < 0.0f) return end;
    const float start = e->loop_from;
    // With a length of 4 and a loop start of 1, an elapsed time of 6 gives 1 + fmod(5, 3) = 3.
    // MIN_LOOP keeps the divisor above zero when the loop starts at the clip's end.
    return start + std::fmod(elapsed - start, std::max(end - start, MIN_LOOP));
}

void CatClips::sample(std::string_view name, float time, ClipPose& out) {
    const Entry* e = _find(name);
    if (e == nullptr) {
        out.bones.clear();
        return;
    }
    e->clip.sample(time, out);
}

}  // namespace fellnest
