/*
 * Reads recordings from a folder, either every WAV file as cat voices or a single one that
 * replaces a sound of the same name. Both paths go through `read_recording`, which turns a failure
 * into a logged warning and a null reference, leaving the caller to skip the file or try the next.
 * Voices that loaded are also grouped by `voice_variant` and put in number order at the end.
 */
#include "game/services/sounds_voices.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/audio/sound_file.h"

namespace fellnest {

namespace {

constexpr std::string_view WAV = ".wav";
constexpr std::string_view OGG = ".ogg";
// More digits than any folder of recordings will hold; keeps the number inside an int.
constexpr std::size_t MAX_DIGITS = 6;

SoundRef read_recording(const Log& log, const std::filesystem::path& path, bool loop = false) {
    Sound sound;
    std::string error;
    if (!read_sound_file(path.string(), sound, error)) {
        log.warning(format_text("Aufnahme %s ließ sich nicht laden: %s", path.string(), error));
        return nullptr;
    }
    sound.loop = loop;
    return std::make_shared<const Sound>(std::move(sound));
}

}  // namespace

std::optional<VoiceVariant> voice_variant(std::string_view name) {
    // The last underscore counts: "big_meow_3" is variant 3 of "big_meow", while "_3" has no base
    // and is refused.
    const std::size_t cut = name.rfind('_');
    if (cut == std::string_view::npos || cut == 0) return std::nullopt;
    const std::string_view digits = name.substr(cut + 1);
    if (digits.empty() || digits.size() > MAX_DIGITS) return std::nullopt;
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number < 1) return std::nullopt;
    // `base` points into the caller's `name` and is valid only as long as those characters are.
    return VoiceVariant{name.substr(0, cut), number};
}

CatVoices load_cat_voices(FileSystem& fs, const Log& log, const std::filesystem::path& dir) {
    CatVoices voices;
    if (!fs.exists(dir)) return voices;
    std::vector<std::string> files;
    if (FsStatus r = fs.list_dir(dir, files); !r) {
        log.warning(format_text("Ordner %s ließ sich nicht lesen: %s", dir.string(), r.error));
        return voices;
    }

    struct Numbered {
        int number;
        std::string name;
    };
    std::map<std::string, std::vector<Numbered>, std::less<>> numbered;
    for (const std::string& file : files) {
        // The size test drops a file called just ".wav"; the ending is case-sensitive.
        if (file.size() <= WAV.size() || !file.ends_with(WAV)) continue;
        std::string name = file.substr(0, file.size() - WAV.size());
        SoundRef sound = read_recording(log, dir / file, name == "purr");
        if (!sound) continue;  // a voice that did not load is no variant either
        if (const std::optional<VoiceVariant> v = voice_variant(name)) {
            // Must happen before `name` is moved away below, since `v->base` is a view into it.
            numbered[std::string(v->base)].push_back({v->number, name});
        }
        voices.sounds.push_back({std::move(name), std::move(sound)});
    }
    for (auto& [base, list] : numbered) {
        std::sort(list.begin(), list.end(), [](const Numbered& a, const Numbered& b) {
            // "meow_03" and "meow_3" are both number 3, so the name breaks the tie and the order
            // does not depend on the folder listing.
            return a.number != b.number ? a.number < b.number : a.name < b.name;
        });
        std::vector<std::string>& names = voices.variants[base];
        for (Numbered& n : list) names.push_back(std::move(n.name));
    }
    return voices;
}

SoundRef load_replacement(FileSystem& fs, const Log& log, const std::filesystem::path& dir,
                          std::string_view name) {
    for (const std::string_view ext : {OGG, WAV}) {
        std::string file(name);
        file += ext;
        const std::filesystem::path path = dir / file;
        // Tested first so that a file that simply is not there logs no warning.
        if (!fs.exists(path)) continue;
        if (SoundRef sound = read_recording(log, path)) return sound;
        // A broken .ogg leaves the .wav, or else the synthesised sound, to play.
    }
    return nullptr;
}

}  // namespace fellnest
