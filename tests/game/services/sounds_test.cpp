// The sound bank over real folders: the cache's first write, later loads and rebuilds,
// recordings and cat voices laid over it, and one-shots on the silent device.
#include "game/services/sounds.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <set>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/audio/decibel.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/sound_file.h"
#include "game/music/music_instruments.h"
#include "game/music/sound_effects.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace fellnest {
namespace {

namespace fs = std::filesystem;
using testing::FaultyFileSystem;
using testing::FsOp;
using testing::TempDir;

// A sine at amplitude 0.4, well inside full scale. The length is cut to whole samples: 0.2 s at
// 44100 gives 8820.
std::vector<float> tone(double hz, double seconds, int rate) {
    std::vector<float> s(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.4f * float(std::sin(6.283185307 * hz * double(i) / rate));
    return s;
}

SampleBuffer buffer(double hz, double seconds, bool loop = false) {
    SampleBuffer b;
    b.loop = loop;
    // The samples are computed for RATE while the buffer's rate field keeps its default, so the
    // two have to agree.
    b.data = tone(hz, seconds, RATE);
    return b;
}

// A bank of four small sounds, for what does not depend on the game's own recipes.
SoundSynth small_synth() {
    // The list of names has to cover what both makers return, effects first. The bank checks a
    // cache against it and treats one that lacks a name as broken. Crunch is the one loop, and
    // mus_box_69 the one sound that arrives late, from the worker.
    SoundSynth s;
    s.names = {"hiss", "crunch", "doorbell", "mus_box_69"};
    s.effects = [] {
        return std::vector<NamedSample>{
            {"hiss", buffer(3000, 0.1)}, {"crunch", buffer(200, 0.5, true)}, {"doorbell", buffer(659, 0.3)}};
    };
    s.instruments = [] { return std::vector<NamedSample>{{"mus_box_69", buffer(440, 0.2)}}; };
    return s;
}

// Everything the bank talks to: a user folder and a resource tree of their own, a file system
// that fails on request, a log that keeps its warnings, the worker for the instruments.
struct BankFixture {
    // The bank works on these members, so a test declares its bank after the fixture and the bank
    // is destroyed first.
    TempDir user;
    TempDir res;
    RealFileSystem real;
    FaultyFileSystem files{real};
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    Log log{[this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
        if (level == LogLevel::Error) errors.emplace_back(text);
    }};
    TaskRunner tasks;
    // Atomic because the instruments are made on a worker thread while the test thread reads and
    // resets the counts.
    std::atomic<int> effect_runs{0};
    std::atomic<int> instrument_runs{0};

    // Counts the calls of `synth`.
    SoundSynth counted(SoundSynth synth) {
        // The capture copies the old function before the assignment replaces it, so the wrapper
        // calls the original and not itself.
        synth.effects = [this, make = synth.effects] {
            ++effect_runs;
            return make();
        };
        synth.instruments = [this, make = synth.instruments] {
            ++instrument_runs;
            return make();
        };
        return synth;
    }

    std::unique_ptr<Sounds> start(SoundSynth synth = small_synth(), SoundsOptions options = {}) {
        // Any synth already set in the options is replaced by the counted one; tests pass theirs
        // as the first argument.
        options.synth = counted(std::move(synth));
        // A fixed seed makes the random choices of voices and pitches the same on each run, unless
        // a test sets its own.
        if (!options.seed) options.seed = 5;
        auto bank = std::make_unique<Sounds>(files, log, tasks, SoundsPaths{user.path(), res.path()}, options);
        bank->start();
        return bank;
    }
    // Started, with the instruments merged (and the cache written, if it was to be).
    std::unique_ptr<Sounds> built(SoundSynth synth = small_synth(), SoundsOptions options = {}) {
        // The returned bank has taken over the instruments. Tests about the time before that, or
        // about a bank that should load from its cache, use start() instead.
        auto bank = start(std::move(synth), std::move(options));
        bank->wait_for_instruments();
        return bank;
    }

    // The folder of a bank started without a version; tests that set one spell out their own path.
    fs::path cache() const { return user / "sound_cache" / "0-8"; }
    std::string cached_names() {
        std::string text;
        real.read_file(cache() / "names.txt", text);
        return text;
    }
    // Decodes the file on disk directly, so a test sees what was stored and not what the bank has
    // in memory with recordings laid over it.
    Sound cached(const std::string& name) {
        std::string bytes;
        Sound s;
        EXPECT_TRUE(real.read_file(cache() / (name + ".sample"), bytes)) << name;
        EXPECT_TRUE(sound_cache::decode(bytes, s)) << name;
        return s;
    }

    // A recording in the resource tree, `rel` below it; `rate` tells it apart from the rest.
    void record(const std::string& rel, int rate = 44100, double hz = 500.0) {
        // Recordings are written straight to disk, past the faulty file system, so they neither
        // use up nor trigger an injected fault.
        fs::create_directories((res / rel).parent_path());
        const Sound s = make_pcm16_sound(tone(hz, 0.2, rate), rate);
        std::string error;
        ASSERT_TRUE(write_wav((res / rel).string(), s, error)) << error;
    }
    void record_ogg(const std::string& rel, int rate) {
        // Uses libsndfile directly, because Ogg Vorbis is needed here and the helper above writes
        // WAV.
        fs::create_directories((res / rel).parent_path());
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = 1;
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        SNDFILE* f = sf_open((res / rel).c_str(), SFM_WRITE, &info);
        // When opening fails there is no handle to ask, and libsndfile reports such an error
        // through a null handle.
        ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
        const std::vector<float> s = tone(500.0, 0.2, rate);
        // The count is in frames, which equals the number of samples only because the file has one
        // channel.
        sf_writef_float(f, s.data(), sf_count_t(s.size()));
        sf_close(f);
    }
    void broken(const std::string& rel) {
        fs::create_directories((res / rel).parent_path());
        // The name promises a recording but the content cannot be decoded, which is how the tests
        // provoke a load failure.
        ASSERT_TRUE(real.write_file(res / rel, "RIFF, but no sound at all"));
    }
};

// Gives the form of names.txt: line feeds between the names and none after the last.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : "\n") + n;
    return text;
}

// ---- The cache -----------------------------------------------------------------------------

TEST(SoundBank, FirstStartMakesTheEffectsAtOnceAndCachesAllFortyWhenTheInstrumentsAreDone) {
    // Runs the game's full synthesis instead of the four small sounds, so this test and the next
    // are the slow ones.
    BankFixture f;
    auto bank = f.start(SoundSynth::standard());
    EXPECT_FALSE(bank->loaded_from_cache());
    EXPECT_EQ(f.effect_runs, 1);
    // The effects are there from the first frame; the music's samples are not yet merged, and
    // nothing is written before they are.
    ASSERT_NE(bank->get_stream("doorbell"), nullptr);
    // These checks hold even if the worker is already done, because the samples enter the bank
    // only during update(), which has not been called yet.
    EXPECT_EQ(bank->get_stream("mus_box_69"), nullptr);
    EXPECT_TRUE(bank->instruments_pending());
    EXPECT_FALSE(f.real.exists(f.cache() / "names.txt"));

    // Plays the part of the game loop. The deadline makes a build that never ends fail the test
    // instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (bank->instruments_pending() && std::chrono::steady_clock::now() < deadline) {
        bank->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(bank->instruments_pending());
    EXPECT_EQ(f.instrument_runs, 1);

    std::vector<std::string> forty;
    for (std::string_view n : synthesised_sound_names()) forty.emplace_back(n);
    ASSERT_EQ(forty.size(), 40u);
    // Compares the order as well as the names, since the list is written in the order of the
    // synthesised names.
    EXPECT_EQ(f.cached_names(), joined(forty));

    // What is played and what is cached is the synthesis in its stored 16-bit form.
    std::vector<NamedSample> made = SoundEffects::make_all(SoundEffects::EFFECT_SEED);
    // The samples are moved out of the temporary vector, which lives until the loop ends. The
    // result is a second, independent synthesis to compare the bank with.
    for (NamedSample& s : MusicInstruments::build_all()) made.push_back(std::move(s));
    ASSERT_EQ(made.size(), 40u);
    for (const NamedSample& s : made) {
        const SoundRef played = bank->get_stream(s.name);
        ASSERT_NE(played, nullptr) << s.name;
        // The bank holds 16-bit samples, so the reference goes through the same conversion before
        // the comparison. The effects match those made with EFFECT_SEED although the fixture sets
        // the bank's own seed to 5.
        EXPECT_EQ(played->pcm16, to_wav(s.sound.data)) << s.name;
        EXPECT_EQ(played->loop, s.sound.loop) << s.name;
        EXPECT_EQ(played->rate, RATE) << s.name;
        const Sound cached = f.cached(s.name);
        EXPECT_EQ(cached.pcm16, played->pcm16) << s.name;
        EXPECT_EQ(cached.loop, played->loop) << s.name;
    }
    EXPECT_TRUE(bank->get_stream("rain")->loop);
    EXPECT_FALSE(bank->get_stream("doorbell")->loop);
    EXPECT_TRUE(f.warnings.empty());
}

TEST(SoundBank, SecondStartLoadsEverythingFromTheCacheAndMakesNothing) {
    BankFixture f;
    auto first = f.built(SoundSynth::standard());
    // The first bank has used both makers once, so the counts are cleared to see only what the
    // second one does.
    f.effect_runs = 0;
    f.instrument_runs = 0;

    // Started without waiting: a bank loaded from its cache must be complete at once, instruments
    // included. The first bank stays alive for the comparison.
    auto second = f.start(SoundSynth::standard());
    EXPECT_TRUE(second->loaded_from_cache());
    EXPECT_FALSE(second->instruments_pending());
    EXPECT_EQ(f.effect_runs, 0);
    EXPECT_EQ(f.instrument_runs, 0);
    EXPECT_EQ(second->names(), first->names());
    for (const std::string& name : first->names()) {
        const SoundRef a = first->get_stream(name), b = second->get_stream(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(a->pcm16, b->pcm16) << name;
        EXPECT_EQ(a->loop, b->loop) << name;
        EXPECT_EQ(a->rate, b->rate) << name;
    }
    EXPECT_TRUE(f.warnings.empty());
}

TEST(SoundBank, ABrokenCacheIsRebuiltWholeAndWrittenAgain) {
    struct Case {
        const char* what;
        std::function<void(BankFixture&)> spoil;
        bool warned;
    };
    // Each case damages a complete cache in one way. The last column tells damage from absence: a
    // missing list is the normal state before a first write and must not warn.
    const std::vector<Case> cases = {
        {"one sound file deleted", [](BankFixture& f) { f.real.remove_file(f.cache() / "crunch.sample"); }, true},
        {"names.txt empty", [](BankFixture& f) { f.real.write_file(f.cache() / "names.txt", ""); }, true},
        {"a sound file that is no sound",
         [](BankFixture& f) { f.real.write_file(f.cache() / "doorbell.sample", "not a sound"); }, true},
        // An older build of the same version knew fewer sounds.
        {"names.txt lacking one of the game's sounds",
         [](BankFixture& f) {
             std::string names = f.cached_names();
             // Nine characters are the line feed and the eight letters of doorbell. The sound's
             // file stays in the folder, so the cache is whole in itself and only lacks a name the
             // bank needs.
             names.erase(names.find("\ndoorbell"), 9);
             f.real.write_file(f.cache() / "names.txt", names);
         },
         true},
        // A write cut off before its end: no list, which is no cache, and nothing to complain of.
        {"names.txt never written", [](BankFixture& f) { f.real.remove_file(f.cache() / "names.txt"); }, false},
    };
    for (const Case& c : cases) {
        BankFixture f;
        // The bank is dropped right away; it is needed only for the cache it leaves behind.
        f.built();
        const std::string whole = f.cached_names();
        c.spoil(f);
        f.effect_runs = 0;
        f.instrument_runs = 0;

        auto bank = f.built();
        EXPECT_FALSE(bank->loaded_from_cache()) << c.what;
        // Both makers run again even if a single file was damaged: the intact files are not
        // reused.
        EXPECT_EQ(f.effect_runs, 1) << c.what;
        EXPECT_EQ(f.instrument_runs, 1) << c.what;
        EXPECT_EQ(bank->names().size(), 4u) << c.what;
        EXPECT_EQ(f.warnings.size(), c.warned ? 1u : 0u) << c.what;
        // The rebuild must also restore the list, or the next start would synthesise once more.
        EXPECT_EQ(f.cached_names(), whole) << c.what;
        // Whole again: the next start reads it.
        EXPECT_TRUE(f.start()->loaded_from_cache()) << c.what;
    }
}

TEST(SoundBank, AFailedCacheWriteIsLoggedAndTheNextStartMakesTheSoundsAgain) {
    BankFixture f;
    // The fault hits the last sound of the set, after the three before it have been written.
    f.files.fail(FsOp::Write, "mus_box_69.sample");
    auto bank = f.built();
    EXPECT_NE(bank->get_stream("mus_box_69"), nullptr);  // the game plays on
    ASSERT_EQ(f.warnings.size(), 1u);
    EXPECT_NE(f.warnings[0].find("mus_box_69.sample"), std::string::npos) << f.warnings[0];
    // Without a list the files already written do not count as a cache, so the next start does not
    // take the incomplete set for a whole one.
    EXPECT_FALSE(f.real.exists(f.cache() / "names.txt"));

    // With the fault gone, the next bank still has to make the sounds, but its write succeeds and
    // the one after it loads them.
    f.files.clear();
    f.effect_runs = 0;
    EXPECT_FALSE(f.built()->loaded_from_cache());
    EXPECT_EQ(f.effect_runs, 1);
    EXPECT_TRUE(f.start()->loaded_from_cache());
}

TEST(SoundBank, EachVersionReadsAndWritesItsOwnFolderAndWithoutCacheNothingIsWritten) {
    BankFixture f;
    SoundsOptions v1;
    v1.version = "1.0";
    SoundsOptions v2;
    v2.version = "1.1";
    f.built(small_synth(), v1);
    EXPECT_TRUE(f.real.exists(f.user / "sound_cache" / "1.0-8" / "names.txt"));
    // The cache of 1.0 exists by now, so a bank of 1.1 that looked in the wrong folder would
    // report a cache hit.
    EXPECT_FALSE(f.built(small_synth(), v2)->loaded_from_cache());
    // The folder of 1.0 is still usable after 1.1 has written its own.
    EXPECT_TRUE(f.start(small_synth(), v1)->loaded_from_cache());

    // A second fixture with an untouched user folder, so the check that no cache folder exists is
    // not upset by the writes above.
    BankFixture g;
    SoundsOptions uncached;
    uncached.use_cache = false;
    g.built(small_synth(), uncached);
    auto again = g.built(small_synth(), uncached);
    EXPECT_FALSE(again->loaded_from_cache());
    // Two banks, two syntheses: with the cache off the second start has nothing to fall back on.
    EXPECT_EQ(g.effect_runs, 2);
    EXPECT_NE(again->get_stream("mus_box_69"), nullptr);
    EXPECT_FALSE(fs::exists(g.user / "sound_cache"));
}

TEST(SoundBank, AFailedInstrumentBuildLeavesTheEffectsAndCachesNothing) {
    BankFixture f;
    SoundSynth synth = small_synth();
    // The return type has to be written out, because a body that only throws would otherwise make
    // the lambda return nothing and not fit the function type.
    synth.instruments = []() -> std::vector<NamedSample> { throw std::runtime_error("kein Speicher"); };
    auto bank = f.built(synth);
    EXPECT_NE(bank->get_stream("doorbell"), nullptr);
    EXPECT_EQ(bank->get_stream("mus_box_69"), nullptr);
    // A failed build still counts as finished; otherwise waiting for the instruments would never
    // come to an end.
    EXPECT_FALSE(bank->instruments_pending());
    ASSERT_EQ(f.errors.size(), 1u);
    EXPECT_NE(f.errors[0].find("kein Speicher"), std::string::npos);
    // The effects alone are not cached, since a list without the instruments would be an
    // incomplete cache.
    EXPECT_FALSE(f.real.exists(f.cache() / "names.txt"));
}

TEST(SoundBank, ShuttingDownDuringTheInstrumentBuildWaitsForIt) {
    BankFixture f;
    // The worker writes to this flag by reference, so it has to outlive the bank.
    std::atomic<bool> finished{false};
    SoundSynth synth = small_synth();
    synth.instruments = [&finished] {
        // Long enough that the bank is destroyed while the build is still running. If the
        // destructor did not wait, the flag would still be false at the check.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        finished = true;
        return std::vector<NamedSample>{};
    };
    f.start(synth).reset();
    EXPECT_TRUE(finished);
}

// ---- Recordings and cat voices -----------------------------------------------------------

TEST(SoundBank, ARecordingReplacesTheSynthesisedSoundAndOggWins) {
    BankFixture f;
    // The sample rates tell where a sound came from: 44100 and 16000 for the WAV files, 32000 for
    // the Ogg file and RATE for a synthesised one.
    f.record("assets/sounds/doorbell.wav", 44100);
    f.record("assets/sounds/hiss.wav", 44100);
    f.record_ogg("assets/sounds/hiss.ogg", 32000);
    f.record("assets/sounds/mus_box_69.wav", 16000);  // an instrument sample, merged later
    f.broken("assets/sounds/crunch.wav");
    auto bank = f.built();
    EXPECT_EQ(bank->get_stream("doorbell")->rate, 44100);
    EXPECT_EQ(bank->get_stream("hiss")->rate, 32000);
    // The instruments are merged after the recordings were read, and the late synthesised sample
    // must not push the recording out.
    EXPECT_EQ(bank->get_stream("mus_box_69")->rate, 16000);
    // A recording that does not load leaves the synthesised sound, and says so.
    EXPECT_EQ(bank->get_stream("crunch")->rate, RATE);
    // The loop flag also belongs to the synthesised sound, so the broken recording has changed
    // nothing about it.
    EXPECT_TRUE(bank->get_stream("crunch")->loop);
    ASSERT_EQ(f.warnings.size(), 1u);
    EXPECT_NE(f.warnings[0].find("crunch.wav"), std::string::npos);
}

TEST(SoundBank, TheCacheHoldsOnlyTheSynthesisedSoundsSoRemovingARecordingTakesEffectAtTheNextStart) {
    BankFixture f;
    f.record("assets/sounds/doorbell.wav", 44100);
    // A file in the cats folder can replace a synthesised sound too, here hiss at 48000.
    f.record("assets/sounds/cats/hiss.wav", 48000);
    f.record("assets/sounds/cats/meow_1.wav");
    f.record("assets/sounds/cats/purr.wav");
    f.built();
    // Neither the two voices without a synthesised counterpart nor the rates of the recordings may
    // reach the cache. If they did, they would live on after their files were removed.
    EXPECT_EQ(f.cached_names(), "hiss\ncrunch\ndoorbell\nmus_box_69");
    EXPECT_EQ(f.cached("doorbell").rate, RATE);
    EXPECT_EQ(f.cached("hiss").rate, RATE);

    fs::remove(f.res / "assets/sounds/doorbell.wav");
    fs::remove(f.res / "assets/sounds/cats/hiss.wav");
    fs::remove(f.res / "assets/sounds/cats/meow_1.wav");
    auto later = f.start();
    // Makes sure that the rates below come from the cache and not from a fresh synthesis, which
    // would hide a recording stored there by mistake.
    ASSERT_TRUE(later->loaded_from_cache());
    EXPECT_EQ(later->get_stream("doorbell")->rate, RATE);
    EXPECT_EQ(later->get_stream("hiss")->rate, RATE);
    EXPECT_EQ(later->get_stream("meow_1"), nullptr);
    // A voice with nothing to play gives an empty name, not an error.
    EXPECT_EQ(later->voice("meow"), "");
    // Its file was left in place, so it is still found beside a loaded cache.
    EXPECT_NE(later->get_stream("purr"), nullptr);

    // Putting the file back works as well: recordings are looked up at each start, whether or not
    // the sounds come from the cache.
    f.record("assets/sounds/doorbell.wav", 44100);
    EXPECT_EQ(f.start()->get_stream("doorbell")->rate, 44100);
}

TEST(SoundBank, VoiceDrawsAmongTheVariantsThatLoaded) {
    struct Case {
        const char* what;
        std::vector<std::string> files;   // in assets/sounds/cats/; "!" in front: a broken file
        std::string base;
        std::set<std::string> expected;   // every answer over many draws
    };
    // Numbered variants count from 1 and may have gaps; as soon as one loads, the plain file and
    // the synthesised sound are no longer drawn. Without variants the name itself is the answer if
    // the bank has it, and otherwise an empty name. The first case expects neither meow_4.ogg nor
    // meow_5.txt, though sound data is written to both. What follows the underscore must be a
    // number, so meow_soft belongs to no other voice.
    const std::vector<Case> cases = {
        {"three variants", {"meow_1.wav", "meow_2.wav", "meow_3.wav", "meow_4.ogg", "meow_5.txt"}, "meow",
         {"meow_1", "meow_2", "meow_3"}},
        {"only a plain file", {"growl.wav"}, "growl", {"growl"}},
        {"no recording at all", {}, "growl", {""}},
        {"no recorded hiss: the synthesised one", {}, "hiss", {"hiss"}},
        {"a gap in the numbers", {"meow_1.wav", "meow_3.wav"}, "meow", {"meow_1", "meow_3"}},
        {"a variant that does not load", {"meow_1.wav", "!meow_2.wav", "meow_3.wav"}, "meow", {"meow_1", "meow_3"}},
        {"variants before the plain file", {"meow.wav", "meow_1.wav", "meow_2.wav"}, "meow", {"meow_1", "meow_2"}},
        {"recorded hisses before the synthesised one", {"hiss_1.wav", "hiss_2.wav"}, "hiss", {"hiss_1", "hiss_2"}},
        {"a voice whose name has an underscore", {"meow_demand_1.wav", "meow_soft.wav"}, "meow_demand",
         {"meow_demand_1"}},
        {"no number is no variant", {"meow_soft.wav", "meow_0.wav", "meow_.wav"}, "meow", {""}},
        {"and is a voice of its own", {"meow_soft.wav"}, "meow_soft", {"meow_soft"}},
    };
    for (const Case& c : cases) {
        BankFixture f;
        // Created even when a case lists no files, so those cases test an empty folder and not a
        // missing one.
        fs::create_directories(f.res / "assets/sounds/cats");
        for (const std::string& file : c.files) {
            if (file[0] == '!') {
                f.broken("assets/sounds/cats/" + file.substr(1));
            } else if (file.ends_with(".ogg")) {
                f.record_ogg("assets/sounds/cats/" + file, 22050);
            } else {
                f.record("assets/sounds/cats/" + file);
            }
        }
        auto bank = f.start();
        std::set<std::string> seen;
        // With three variants at most, 200 even draws practically cannot miss one, and the fixed
        // seed repeats the same draws on each run.
        for (int i = 0; i < 200; ++i) {
            const std::string_view v = bank->voice(c.base);
            seen.emplace(v);
            if (!v.empty()) {
                EXPECT_NE(bank->get_stream(v), nullptr) << c.what << ": " << v;
            }
        }
        // Comparing the whole set catches both a variant that never comes up and a name that
        // should not.
        EXPECT_EQ(seen, c.expected) << c.what;
    }
}

TEST(SoundBank, ARecordedPurrLoopsAndOtherVoicesDoNot) {
    BankFixture f;
    f.record("assets/sounds/cats/purr.wav");
    f.record("assets/sounds/cats/purr_1.wav");
    f.record("assets/sounds/cats/meow_1.wav");
    auto bank = f.start();
    // Looping hangs on the exact name purr; the numbered variant of the same voice plays once.
    EXPECT_TRUE(bank->get_stream("purr")->loop);
    EXPECT_FALSE(bank->get_stream("purr_1")->loop);
    EXPECT_FALSE(bank->get_stream("meow_1")->loop);
}

// ---- Playing -------------------------------------------------------------------------------

struct PlayFixture : BankFixture {
    // The bank is declared after the audio system it plays through, so it is destroyed before it.
    AudioSystem audio{std::make_unique<NullAudioDevice>()};
    // The cast is valid because the line above always installs the silent device.
    NullAudioDevice& device = static_cast<NullAudioDevice&>(audio.device());
    std::unique_ptr<Sounds> bank = built();

    PlayFixture() { bank->set_audio(&audio); }
    const VoiceParams& last() {
        const VoiceParams* p = device.params(device.last_started());
        EXPECT_NE(p, nullptr);
        // Stands in when no voice was started, so the test reports a failure and goes on instead
        // of following a null pointer.
        static const VoiceParams none;
        return p ? *p : none;
    }
};

TEST(SoundBank, PlayAtPlaysOnceAtThePointOnTheEffectsBus) {
    PlayFixture f;
    const Handle<AudioPlayer> h = f.bank->play_at("doorbell", {1.0f, 1.0f, -3.0f}, -4.0f);
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->playing());
    EXPECT_EQ(h->bus(), f.audio.bus(BUS_EFFECTS));
    // Nobody has to keep the handle: the player removes itself once the sound has ended.
    EXPECT_TRUE(h->free_when_done());
    const VoiceParams& p = f.last();
    EXPECT_TRUE(p.positional);
    EXPECT_EQ(p.position, glm::vec3(1.0f, 1.0f, -3.0f));
    EXPECT_FLOAT_EQ(p.reference_distance, Sounds::UNIT_SIZE);
    // The level is given in decibels and reaches the device as a factor: -4 dB is about 0.631, and
    // the -8 dB further down about 0.398.
    EXPECT_NEAR(p.gain, db_to_gain(-4.0), 1e-6);
    EXPECT_FALSE(p.looping);

    const Handle<AudioPlayer> ui = f.bank->play_ui("doorbell", -8.0f);
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->bus(), f.audio.bus(BUS_INTERFACE));
    EXPECT_FALSE(f.last().positional);
    EXPECT_NEAR(f.last().gain, db_to_gain(-8.0), 1e-6);
}

TEST(SoundBank, PitchIsVariedWithinTheSpreadAroundTheGivenPitch) {
    struct Case {
        const char* what;
        std::function<Handle<AudioPlayer>(Sounds&)> play;
        float centre;
        float spread;
    };
    // The numbers after the position are level, pitch spread and centre pitch. The first and last
    // case leave the spread out to check the two defaults.
    const std::vector<Case> cases = {
        {"play_at by default", [](Sounds& b) { return b.play_at("hiss", {}); }, 1.0f, Sounds::PITCH_SPREAD},
        {"a narrow spread", [](Sounds& b) { return b.play_at("hiss", {}, 0.0f, 0.04f); }, 1.0f, 0.04f},
        {"drinking, higher", [](Sounds& b) { return b.play_at("hiss", {}, 0.0f, 0.08f, 1.7f); }, 1.7f, 0.08f},
        {"no spread", [](Sounds& b) { return b.play_at("hiss", {}, 0.0f, 0.0f, 1.7f); }, 1.7f, 0.0f},
        {"interface sounds", [](Sounds& b) { return b.play_ui("hiss"); }, 1.0f, Sounds::UI_PITCH_SPREAD},
    };
    for (const Case& c : cases) {
        PlayFixture f;
        // Both start outside any pitch used here, so the first draw replaces them.
        float lo = 100.0f, hi = 0.0f;
        for (int i = 0; i < 300; ++i) {
            ASSERT_TRUE(c.play(*f.bank)) << c.what;
            lo = std::min(lo, f.last().pitch);
            hi = std::max(hi, f.last().pitch);
        }
        // The spread is a share of the centre pitch: 1.7 with 0.08 reaches 0.136 to either side,
        // from 1.564 to 1.836. Over 300 draws the span seen must come within a tenth of the full
        // width. With no spread only rounding is allowed.
        const float reach = c.centre * c.spread;
        EXPECT_GE(lo, c.centre - reach - 1e-5f) << c.what;
        EXPECT_LE(hi, c.centre + reach + 1e-5f) << c.what;
        // The draws fill the range rather than sitting in one place.
        EXPECT_NEAR(hi - lo, 2.0f * reach, 0.2f * reach + 1e-6f) << c.what;
    }
}

TEST(SoundBank, ALoopPlayedAtAPointEndsAfterOneLength) {
    for (const float pitch : {1.0f, 2.0f}) {
        PlayFixture f;
        // A higher pitch plays the sound faster: the 0.5 s loop lasts 0.25 s at pitch 2.
        const double length = f.bank->get_stream("crunch")->length_seconds() / pitch;
        ASSERT_TRUE(f.bank->get_stream("crunch")->loop);
        // The spread is set to zero, since a varied pitch would change the length and make the
        // timing below inexact.
        const Handle<AudioPlayer> h = f.bank->play_at("crunch", {}, 0.0f, 0.0f, pitch);
        ASSERT_TRUE(h);
        // The sound is a loop in the bank, but a one-shot has to override that, or the player
        // would never end and never be freed.
        EXPECT_FALSE(f.last().looping);
        // The two steps stop 0.02 s before the end and 0.02 s after it.
        f.audio.update(length - 0.02);
        EXPECT_TRUE(h) << "pitch " << pitch;
        f.audio.update(0.04);
        // The handle itself turns false once its player is gone, so a caller can test it without
        // touching a freed player.
        EXPECT_FALSE(h) << "pitch " << pitch << ": freed after one length";
        EXPECT_EQ(f.audio.player_count(), 0u);
    }
}

TEST(SoundBank, UnknownNamesAndABankWithoutAudioPlayNothing) {
    PlayFixture f;
    EXPECT_FALSE(f.bank->play_at("no_such_sound", {}));
    EXPECT_FALSE(f.bank->play_ui(""));
    EXPECT_EQ(f.bank->get_stream("no_such_sound"), nullptr);
    EXPECT_EQ(f.audio.player_count(), 0u);

    // Detaches the audio system while the bank goes on living. The name used next is a known one,
    // so only the missing audio can be the reason for the empty handle.
    f.bank->set_audio(nullptr);
    EXPECT_FALSE(f.bank->play_at("doorbell", {}));
    EXPECT_FALSE(f.bank->play_ui("doorbell"));
    EXPECT_EQ(f.audio.player_count(), 0u);
}

TEST(SoundBank, ExportWritesEverySoundAsAWavFile) {
    BankFixture f;
    // A recorded voice is part of the bank's names, so it has to be exported too, at its own rate.
    f.record("assets/sounds/cats/meow_1.wav", 44100);
    auto bank = f.built();
    // Neither folder exists yet; the export has to create both.
    const fs::path out = f.user / "export" / "sounds";
    ASSERT_TRUE(bank->export_all(out));
    for (const std::string& name : bank->names()) {
        Sound back;
        std::string error;
        ASSERT_TRUE(read_sound_file((out / (name + ".wav")).string(), back, error)) << error;
        EXPECT_EQ(back.pcm16, bank->get_stream(name)->pcm16) << name;
        EXPECT_EQ(back.rate, bank->get_stream(name)->rate) << name;
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(out)) ++files;
    // The loop above proves that no sound is missing, and the count proves that nothing else was
    // left in the folder.
    EXPECT_EQ(files, bank->names().size());

    // A target folder that cannot be created must give false and a single error in the log.
    f.files.fail(FsOp::MakeDirs, "elsewhere");
    EXPECT_FALSE(bank->export_all(f.user / "elsewhere"));
    EXPECT_EQ(f.errors.size(), 1u);
}

}  // namespace
}  // namespace fellnest
