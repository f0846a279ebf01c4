// The sound bank: every sound of the game under a short name ("rustle", "mus_piano_64",
// "meow_2"), and the one-shot playing of them at a point or as an interface sound.
//
// Where the sounds come from, at start:
//   1. The 26 effects and 14 instrument samples are synthesised by the game. The first start
//      makes the effects at once and the instruments on a background task; the 40 are then
//      written to the cache in the user data directory (sound_cache/<version>-8/), which later
//      starts read instead. Until the instruments are built the music finds nothing to play.
//   2. A recording assets/sounds/<name>.ogg or .wav in the resource tree stands in for the
//      synthesised sound of that name.
//   3. Every .wav in assets/sounds/cats/ is a cat voice under its file name; "meow_1", "meow_2"
//      are variants of "meow", drawn among by `voice`. A voice named like an effect replaces it.
// Only step 1 is cached. Recordings and voices are laid over the bank at every start, so a
// recording added or removed is heard, or no longer heard, from the next start on.
//
// Missing sounds are never errors: get_stream gives nullptr, play_at and play_ui do nothing and
// voice gives "". Files that cannot be read are logged and left out; a cache that does not load
// is rebuilt and rewritten.
//
// Main thread only. The instrument build shares nothing with the bank: it makes its own samples
// and hands them over when update() finds it done.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "base/rng.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound.h"
#include "engine/audio/task_runner.h"
#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/scene/handle.h"
#include "game/music/sample_buffer.h"
#include "game/services/sounds_cache.h"
#include "game/services/sounds_voices.h"

namespace fellnest {

class AudioSystem;

struct SoundsPaths {
    std::filesystem::path user_dir;  // holds the cache
    std::filesystem::path res_dir;   // holds assets/sounds/
};

// How the bank makes the sounds its cache does not give it. The standard one runs the game's
// synthesis; tests put in their own to count the calls or to keep the sounds short.
struct SoundSynth {
    // Every name the two below make: a cache that lacks one of them is rebuilt, so a build
    // that makes a new sound never runs on a folder an older one wrote.
    std::vector<std::string> names;
    // On the main thread, at start.
    std::function<std::vector<NamedSample>()> effects;
    // On the background task: it must touch nothing but its own data. May be left empty.
    std::function<std::vector<NamedSample>()> instruments;

    static SoundSynth standard();
};

struct SoundsOptions {
    std::string version = "0";  // the game's version: each one keeps a cache of its own
    // Off where the sounds are being worked on: then every start synthesises and nothing is
    // written.
    bool use_cache = true;
    // Seeds the draws of playback pitch and `voice`; none draws a seed from the system.
    std::optional<std::uint64_t> seed;
    SoundSynth synth = SoundSynth::standard();
};

class Sounds {
public:
    static constexpr int RATE = fellnest::RATE;
    static constexpr std::string_view SOUND_DIR = "assets/sounds/";
    static constexpr std::string_view CAT_DIR = "assets/sounds/cats/";
    static constexpr int CACHE_REVISION = sound_cache::CACHE_REVISION;
    // Positional one-shots are heard at full level up to this distance.
    static constexpr float UNIT_SIZE = 2.0f;
    static constexpr float PITCH_SPREAD = 0.08f;
    static constexpr float UI_PITCH_SPREAD = 0.05f;

    // The file system, log and task runner must outlive the bank.
    Sounds(FileSystem& fs, const Log& log, TaskRunner& tasks, SoundsPaths paths,
           SoundsOptions options = {});
    // Waits for a running instrument build.
    ~Sounds();
    Sounds(const Sounds&) = delete;
    Sounds& operator=(const Sounds&) = delete;

    // Loads the cache or synthesises (starting the instrument build), then lays the recordings
    // and cat voices over the bank. Once, before the first scene.
    void start();
    // Every frame: once the instrument build is done, takes its samples into the bank and writes
    // the cache. Costs a poll otherwise, and nothing at all once the build is merged.
    void update();
    // Blocks until the instruments are built, then merges them as update() would.
    void wait_for_instruments();
    bool instruments_pending() const { return _build.valid(); }
    // The bank came from the cache at start (nothing was synthesised).
    bool loaded_from_cache() const { return _from_cache; }

    // Where one-shots are played; nullptr (the default) plays nothing, as before the first scene
    // or in tools. The audio system must outlive the bank or be detached first.
    void set_audio(AudioSystem* audio) { _audio = audio; }

    // The stored sound of that name, or nullptr.
    SoundRef get_stream(std::string_view name) const;
    bool has(std::string_view name) const { return _bank.find(name) != _bank.end(); }
    // Every name in the bank, sorted.
    std::vector<std::string> names() const;

    // The name of a voice to play: one of the loaded numbered variants of `base` at random,
    // else `base` itself if the bank has it, else "" (nothing to play). The view stays valid
    // for the bank's life.
    std::string_view voice(std::string_view base);

    // Plays the sound once at a point in the world, on `bus`: pitch is `pitch` x (1 + a draw in
    // -pitch_spread .. pitch_spread). A looping sound plays once through. The player frees
    // itself when done; the handle reads nullptr from then on, and is empty when nothing plays.
    Handle<AudioPlayer> play_at(std::string_view name, const glm::vec3& position, float volume_db = 0.0f,
                                float pitch_spread = PITCH_SPREAD, float pitch = 1.0f,
                                std::string_view bus = BUS_EFFECTS);
    // Plays the sound once without a place, at pitch 1 +- UI_PITCH_SPREAD.
    Handle<AudioPlayer> play_ui(std::string_view name, float volume_db = 0.0f,
                                std::string_view bus = BUS_INTERFACE);

    // Writes every sound of the bank as <name>.wav into `dir` (created if need be), for
    // listening. Returns false if any could not be written (each is logged).
    bool export_all(const std::filesystem::path& dir) const;

    const std::filesystem::path& cache_dir() const { return _cache_dir; }

private:
    using Bank = std::map<std::string, SoundRef, std::less<>>;

    bool _load_cache();
    void _synthesise();
    void _lay_recordings();
    void _merge_instruments();
    void _write_cache();
    Handle<AudioPlayer> _play(PlayerKind kind, std::string_view name, float volume_db, float pitch,
                              std::string_view bus);

    FileSystem& _fs;
    const Log& _log;
    TaskRunner& _tasks;
    SoundsPaths _paths;
    SoundsOptions _options;
    std::filesystem::path _cache_dir;
    Rng _rng;
    AudioSystem* _audio = nullptr;

    Bank _bank;
    VoiceVariants _variants;
    bool _started = false;
    bool _from_cache = false;

    Task<std::vector<NamedSound>> _build;
    // The synthesised effects as made (before any recording replaced one), kept until the
    // instruments join them in the cache.
    std::vector<NamedSound> _unwritten;
    bool _write_when_built = false;
};

// The 40 names the game synthesises: the effects in the order they are made, then the
// instrument samples.
const std::vector<std::string_view>& synthesised_sound_names();

}  // namespace fellnest
