/*
 * Fills a map of named sounds and plays one-shots from it. start() takes the synthesised sounds
 * from the cache or makes them, then lays recordings and cat voices on top. Freshly made
 * instruments arrive later from a background task and are merged by update() or
 * wait_for_instruments(). Until then _unwritten keeps the plain synthesised effects, so that the
 * cache gets the complete set and none of the recordings. Both play functions draw a pitch, let
 * _play set up the player and start it themselves.
 */
#include "game/services/sounds.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <random>
#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/audio/sound_file.h"
#include "game/music/music_instruments.h"
#include "game/music/sound_effects.h"

namespace fellnest {

namespace {

// The stored form of a synthesised sound: 16 bits by the synthesis's own rounding rule (in
// doubles), so a sound is the same whether it was just made or read from the cache.
SoundRef stored(SampleBuffer buffer) {
    // Held by shared reference, so _bank and _unwritten can name the same samples without a second
    // copy.
    auto sound = std::make_shared<Sound>();
    sound->rate = buffer.rate;
    sound->channels = 1;
    sound->format = SampleFormat::Int16;
    sound->loop = buffer.loop;
    sound->pcm16 = to_wav(buffer.data);
    return sound;
}

std::vector<NamedSound> stored(std::vector<NamedSample> samples) {
    std::vector<NamedSound> out;
    out.reserve(samples.size());
    for (NamedSample& s : samples) out.push_back({std::move(s.name), stored(std::move(s.sound))});
    return out;
}

// A given seed makes the playback draws repeatable. Otherwise two 32-bit draws from the system are
// joined, the first as the upper half.
std::uint64_t playback_seed(const std::optional<std::uint64_t>& seed) {
    if (seed) return *seed;
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device();
}

}  // namespace

const std::vector<std::string_view>& synthesised_sound_names() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        for (const auto& recipe : SoundEffects::EFFECTS) n.push_back(recipe.name);
        for (const auto& base : MusicInstruments::BASES) n.push_back(base.sample);
        return n;
    }();
    return names;
}

SoundSynth SoundSynth::standard() {
    SoundSynth synth;
    for (const std::string_view name : synthesised_sound_names()) synth.names.emplace_back(name);
    // The synthesis has a fixed seed of its own; the seed in SoundsOptions only steers playback.
    synth.effects = [] { return SoundEffects::make_all(SoundEffects::EFFECT_SEED); };
    synth.instruments = [] { return MusicInstruments::build_all(); };
    return synth;
}

// _cache_dir and _rng read _paths and _options, not the moved-from parameters, so those two must
// stay declared above them.
Sounds::Sounds(FileSystem& fs, const Log& log, TaskRunner& tasks, SoundsPaths paths, SoundsOptions options)
    : _fs(fs),
      _log(log),
      _tasks(tasks),
      _paths(std::move(paths)),
      _options(std::move(options)),
      _cache_dir(sound_cache::folder(_paths.user_dir, _options.version)),
      _rng(playback_seed(_options.seed)) {}

Sounds::~Sounds() {
    // The task holds nothing of ours, but whoever made it expects it finished when we are gone.
    if (_build.valid()) _build.wait();
}

void Sounds::start() {
    if (_started) return;
    _started = true;
    // With the cache switched off the folder is not even looked at. Either way the recordings must
    // come afterwards, since they replace entries that are already in the bank.
    if (!_options.use_cache || !_load_cache()) _synthesise();
    _lay_recordings();
}

// Gathers the cache in a local bank and takes it over only when it is complete, so a failed load
// leaves _bank untouched and start() goes on to synthesise.
bool Sounds::_load_cache() {
    std::vector<NamedSound> loaded;
    std::string why;
    const sound_cache::LoadResult result = sound_cache::load(_fs, _cache_dir, loaded, why);
    // No cache at all is normal on a first start, so this case is not logged.
    if (result == sound_cache::LoadResult::Absent) return false;
    if (result == sound_cache::LoadResult::Loaded) {
        Bank bank;
        for (NamedSound& s : loaded) bank.insert_or_assign(std::move(s.name), std::move(s.sound));
        // A folder can load without error and still lack a sound the present recipes make. One
        // missing name rejects it as a whole.
        const auto missing = std::find_if(_options.synth.names.begin(), _options.synth.names.end(),
                                          [&bank](const std::string& name) { return !bank.contains(name); });
        if (missing == _options.synth.names.end()) {
            _bank = std::move(bank);
            _from_cache = true;
            return true;
        }
        why = format_text("\"%s\" fehlt darin", *missing);
    }
    _log.warning(format_text("Klangspeicher %s ist unbrauchbar (%s); die Klänge werden neu erzeugt",
                             _cache_dir.string(), why));
    return false;
}

void Sounds::_synthesise() {
    _bank.clear();
    _unwritten.clear();
    if (_options.synth.effects) _unwritten = stored(_options.synth.effects());
    // Both containers now share each sound. A recording laid over later swaps only the bank's
    // reference, so _unwritten still holds the synthesised one.
    for (const NamedSound& s : _unwritten) _bank.insert_or_assign(s.name, s.sound);

    // With instruments to come, the write waits for _merge_instruments; a cache written now would
    // lack them and be rejected by _load_cache at the next start.
    _write_when_built = _options.use_cache;
    if (_options.synth.instruments) {
        // A copy of the recipe goes with the task, so it reads nothing of ours while it runs.
        _build = _tasks.run([make = _options.synth.instruments] { return stored(make()); });
    } else if (_write_when_built) {
        _write_cache();
    }
}

// Looks for recordings only under names already in the bank, so a file with any other name is not
// picked up here. Instruments still being built are not in the bank yet; _merge_instruments makes
// the same search for them.
void Sounds::_lay_recordings() {
    const std::filesystem::path sound_dir = _paths.res_dir / SOUND_DIR;
    if (_fs.exists(sound_dir)) {
        for (auto& [name, sound] : _bank) {
            if (SoundRef recording = load_replacement(_fs, _log, sound_dir, name)) sound = std::move(recording);
        }
    }
    CatVoices voices = load_cat_voices(_fs, _log, _paths.res_dir / CAT_DIR);
    // Laid last, so a cat voice wins over both a synthesised sound and a recording of its name. It
    // may also add names the bank did not have.
    for (NamedSound& v : voices.sounds) _bank.insert_or_assign(std::move(v.name), std::move(v.sound));
    _variants = std::move(voices.variants);
}

void Sounds::update() {
    // Asks done() first, so a frame never waits for the build.
    if (_build.valid() && _build.done()) _merge_instruments();
}

void Sounds::wait_for_instruments() {
    if (_build.valid()) _merge_instruments();
}

// Takes the finished samples, gives each its recording if there is one, and writes the cache from
// effects and instruments together.
void Sounds::_merge_instruments() {
    std::vector<NamedSound> built;
    try {
        built = _build.take();
    } catch (const std::exception& e) {
        // The music stays silent; the next start tries again, as nothing is cached.
        _log.error(format_text("Die Instrumente der Musik ließen sich nicht erzeugen: %s", e.what()));
        _unwritten.clear();
        return;
    }
    const std::filesystem::path sound_dir = _paths.res_dir / SOUND_DIR;
    const bool recordings = _fs.exists(sound_dir);
    for (NamedSound& s : built) {
        // A cat voice of that name came first and stays.
        if (!_bank.contains(s.name)) {
            SoundRef recording = recordings ? load_replacement(_fs, _log, sound_dir, s.name) : nullptr;
            _bank.emplace(s.name, recording ? std::move(recording) : s.sound);
        }
        // The synthesised sample goes to the cache even when a recording or voice took its place
        // in the bank, so it is there again once that file is removed. The move must come after
        // the last use of s.name and s.sound.
        _unwritten.push_back(std::move(s));
    }
    if (_write_when_built) _write_cache();
    // The bank has its own references, so this frees only the list and those synthesised sounds
    // that something else replaced.
    _unwritten.clear();
    _unwritten.shrink_to_fit();
}

void Sounds::_write_cache() {
    // Cleared before the attempt, so a failed write is not repeated in this session.
    _write_when_built = false;
    if (FsStatus r = sound_cache::write(_fs, _cache_dir, _unwritten); !r) {
        // Nothing lost: without names.txt the next start synthesises again.
        _log.warning(format_text("Klangspeicher %s ließ sich nicht schreiben: %s", _cache_dir.string(), r.error));
    }
}

// The lookup compares the view directly with the keys, without making a string of it. The caller
// gets shared ownership of the sound.
SoundRef Sounds::get_stream(std::string_view name) const {
    const auto it = _bank.find(name);
    return it != _bank.end() ? it->second : nullptr;
}

std::vector<std::string> Sounds::names() const {
    std::vector<std::string> out;
    out.reserve(_bank.size());
    for (const auto& entry : _bank) out.push_back(entry.first);
    return out;
}

std::string_view Sounds::voice(std::string_view base) {
    if (const auto v = _variants.find(base); v != _variants.end() && !v->second.empty()) {
        // With two variants the index drawn is 0 or 1. The view returned here or below refers to a
        // string the bank object owns, not to base, which may be a temporary.
        return v->second[_rng.below(std::uint32_t(v->second.size()))];
    }
    if (const auto b = _bank.find(base); b != _bank.end()) return b->first;
    return {};
}

// Sets up a player but does not start it, so that play_at can place it first. The sound is looked
// up before a player is added; an unknown name leaves no idle player behind.
Handle<AudioPlayer> Sounds::_play(PlayerKind kind, std::string_view name, float volume_db, float pitch,
                                  std::string_view bus) {
    if (_audio == nullptr) return {};
    SoundRef sound = get_stream(name);
    if (!sound) return {};
    AudioPlayer& player = _audio->add_player(kind);
    player.set_sound(std::move(sound));
    // Once through, also for a loop: a one-shot must end by itself to be freed.
    player.set_looping(false);
    player.set_bus(_audio->bus(bus));
    player.set_volume_db(volume_db);
    player.set_pitch(pitch);
    player.set_free_when_done(true);
    return handle_of(player);
}

Handle<AudioPlayer> Sounds::play_at(std::string_view name, const glm::vec3& position, float volume_db,
                                    float pitch_spread, float pitch, std::string_view bus) {
    // A negative spread counts as its size, which keeps the bounds of the draw in order. With
    // pitch 2.0 and spread 0.1 the result lies between 1.8 and 2.2.
    const float spread = std::abs(pitch_spread);
    const float varied = pitch * (1.0f + float(_rng.uniform(-spread, spread)));
    Handle<AudioPlayer> handle = _play(PlayerKind::Positional, name, volume_db, varied, bus);
    if (AudioPlayer* p = handle.get()) {
        p->set_position(position);
        p->set_reference_distance(UNIT_SIZE);
        p->play();
    }
    return handle;
}

Handle<AudioPlayer> Sounds::play_ui(std::string_view name, float volume_db, std::string_view bus) {
    // The draw is made even if nothing can be played, so with a fixed seed a missing sound does
    // not shift the later draws.
    const float varied = 1.0f + float(_rng.uniform(-UI_PITCH_SPREAD, UI_PITCH_SPREAD));
    Handle<AudioPlayer> handle = _play(PlayerKind::Plain, name, volume_db, varied, bus);
    if (AudioPlayer* p = handle.get()) p->play();
    return handle;
}

// Writes what the bank holds at this moment. Instruments still being built are left out, so call
// wait_for_instruments() first for the full set.
bool Sounds::export_all(const std::filesystem::path& dir) const {
    if (FsStatus r = _fs.make_dirs(dir); !r) {
        _log.error(format_text("Ordner %s ließ sich nicht anlegen: %s", dir.string(), r.error));
        return false;
    }
    bool all = true;
    for (const auto& [name, sound] : _bank) {
        // An empty sound is passed over and does not count as a failure.
        if (!sound || sound->empty()) continue;
        std::string error;
        const std::filesystem::path path = dir / (name + ".wav");
        if (!write_wav(path.string(), *sound, error)) {
            _log.error(format_text("Klang %s ließ sich nicht schreiben: %s", path.string(), error));
            // One failed file does not stop the rest; only a folder that cannot be made ends the
            // export early.
            all = false;
        }
    }
    return all;
}

}  // namespace fellnest
