// The cache folder on its own: the file form of one sound, and names.txt as what makes a folder
// a cache.
#include "game/services/sounds_cache.h"

#include <gtest/gtest.h>

#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace fellnest {
namespace {

using testing::FaultyFileSystem;
using testing::FsOp;
using testing::TempDir;

// Builds a 16-bit sound without checking that the samples fill whole frames; a later test uses
// this to make a stereo sound with half a frame.
SoundRef pcm(std::vector<std::int16_t> samples, int channels = 1, bool loop = false, int rate = 22050) {
    auto s = std::make_shared<Sound>();
    s->rate = rate;
    s->channels = channels;
    s->loop = loop;
    s->pcm16 = std::move(samples);
    return s;
}

// The first argument is the sound read back, and only its sample format is checked. The text names
// the case in a failure message.
void expect_same(const Sound& a, const Sound& b, const std::string& what) {
    EXPECT_EQ(a.rate, b.rate) << what;
    EXPECT_EQ(a.channels, b.channels) << what;
    EXPECT_EQ(a.loop, b.loop) << what;
    EXPECT_EQ(a.format, SampleFormat::Int16) << what;
    EXPECT_EQ(a.pcm16, b.pcm16) << what;
}

TEST(SoundCache, ASoundReadsBackAsItWasStored) {
    // The samples include both ends of the 16-bit range and small negative numbers, so a lost sign
    // or a swapped byte would show. Loop flag, channel count and rate each take two different
    // values, so none can pass as a fixed default.
    const std::vector<std::pair<const char*, SoundRef>> cases = {
        {"mono loop at the game's rate", pcm({0, 1, -1, 32767, -32768, 1234}, 1, true)},
        {"stereo without loop", pcm({10, -10, 20, -20}, 2, false, 44100)},
        {"a single frame", pcm({-7})},
    };
    for (const auto& [what, sound] : cases) {
        ASSERT_TRUE(sound_cache::can_store(*sound)) << what;
        Sound back;
        ASSERT_TRUE(sound_cache::decode(sound_cache::encode(*sound), back)) << what;
        expect_same(back, *sound, what);
    }
}

TEST(SoundCache, BytesThatAreNotExactlyOneSoundAreRefused) {
    // Four mono samples make 8 bytes after the 20-byte header. The cases below either change the
    // length or overwrite single header bytes.
    const std::string good = sound_cache::encode(*pcm({1, 2, 3, 4}));
    // Works on a copy, so each case differs from the good bytes in one place only.
    auto patched = [&](std::size_t at, char byte) {
        std::string b = good;
        b[at] = byte;
        return b;
    };
    // Decoding demands an exact length, so one byte too many is refused just like one too few.
    // Clearing byte 16 is enough for the case without frames, because the count of 4 fits in its
    // lowest byte.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"nothing", ""},
        {"the header alone", good.substr(0, 20)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"one byte more", good + '\0'},
        {"another magic", patched(0, 'X')},
        {"another format version", patched(4, 2)},
        {"three channels", patched(6, 3)},
        {"no frames", patched(16, 0)},
        {"rate zero", [&] {
             // The rate 22050 needs more than one byte, so the whole four-byte field from 8 to 11
             // is cleared.
             std::string b = good;
             for (int i = 8; i < 12; ++i) b[std::size_t(i)] = 0;
             return b;
         }()},
    };
    for (const auto& [what, bytes] : cases) {
        Sound out;
        // A marker value that a decoder writing into its output before finishing the checks would
        // destroy.
        out.pcm16 = {99};
        EXPECT_FALSE(sound_cache::decode(bytes, out)) << what;
        EXPECT_EQ(out.pcm16, std::vector<std::int16_t>{99}) << what << ": left untouched";
    }
}

TEST(SoundCache, OnlySixteenBitSoundsWithSamplesCanBeStored) {
    // Three reasons for refusal follow: samples in floating point, no samples at all, and three
    // samples that do not divide into stereo frames.
    Sound floats = make_float_sound(std::vector<float>{0.1f, 0.2f}, 22050);
    EXPECT_FALSE(sound_cache::can_store(floats));
    EXPECT_FALSE(sound_cache::can_store(Sound{}));
    EXPECT_FALSE(sound_cache::can_store(*pcm({1, 2, 3}, 2)));  // half a frame left over
}

TEST(SoundCache, EachVersionHasAFolderOfItsOwn) {
    // The version is part of the folder name, so 0.1.0 leads to 0.1.0-8 and another version looks
    // in a different place.
    EXPECT_EQ(sound_cache::folder("/u", "0.1.0"), std::filesystem::path("/u/sound_cache/0.1.0-8"));
    EXPECT_EQ(sound_cache::folder("/u", ""), std::filesystem::path("/u/sound_cache/0-8"));
}

struct CacheFolder {
    // The cache is written and loaded through the faulty file system, while damage and inspection
    // go through the real one and never meet an injected fault. The path is built from dir, so dir
    // has to be declared before it.
    TempDir dir;
    RealFileSystem real;
    FaultyFileSystem fs{real};
    std::filesystem::path path = dir / "sound_cache" / "0-8";

    // Makes new but equal sounds on each call, so results are compared by content. The names are
    // not in alphabetical order, which shows whether loading follows the list or the order of the
    // folder.
    std::vector<NamedSound> sounds() const {
        return {{"rain", pcm({1, 2, 3}, 1, true)}, {"thump", pcm({4, 5})}, {"mus_box_69", pcm({6})}};
    }
    std::string names() {
        std::string text;
        EXPECT_TRUE(real.read_file(path / "names.txt", text));
        return text;
    }
    sound_cache::LoadResult load(std::vector<NamedSound>& out, std::string& why) {
        return sound_cache::load(fs, path, out, why);
    }
};

TEST(SoundCache, WrittenFolderLoadsBackInItsOrder) {
    CacheFolder c;
    ASSERT_TRUE(sound_cache::write(c.fs, c.path, c.sounds()));
    // The list has one name per line in the order given, with no line feed at the end.
    EXPECT_EQ(c.names(), "rain\nthump\nmus_box_69");
    std::vector<NamedSound> back;
    std::string why;
    ASSERT_EQ(c.load(back, why), sound_cache::LoadResult::Loaded) << why;
    const std::vector<NamedSound> sounds = c.sounds();
    ASSERT_EQ(back.size(), sounds.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].name, sounds[i].name);
        expect_same(*back[i].sound, *sounds[i].sound, sounds[i].name);
    }
}

TEST(SoundCache, AFolderThatDoesNotHoldWhatItsListNamesIsBroken) {
    struct Case {
        const char* what;
        std::function<void(CacheFolder&)> spoil;
        sound_cache::LoadResult expected;
    };
    // Only a missing list counts as no cache at all. As soon as a list exists, an empty one, a
    // name that is no plain file name, or a single sound that cannot be read or decoded makes the
    // whole folder broken.
    const std::vector<Case> cases = {
        {"no names.txt", [](CacheFolder& c) { c.real.remove_file(c.path / "names.txt"); },
         sound_cache::LoadResult::Absent},
        {"an empty names.txt", [](CacheFolder& c) { c.real.write_file(c.path / "names.txt", ""); },
         sound_cache::LoadResult::Broken},
        {"only line feeds", [](CacheFolder& c) { c.real.write_file(c.path / "names.txt", "\n\n"); },
         sound_cache::LoadResult::Broken},
        {"a sound file deleted", [](CacheFolder& c) { c.real.remove_file(c.path / "thump.sample"); },
         sound_cache::LoadResult::Broken},
        {"a sound file cut short",
         [](CacheFolder& c) {
             std::string bytes;
             c.real.read_file(c.path / "rain.sample", bytes);
             // Two bytes are one 16-bit sample, so the file is still a whole number of samples but
             // shorter than its header says.
             c.real.write_file(c.path / "rain.sample", bytes.substr(0, bytes.size() - 2));
         },
         sound_cache::LoadResult::Broken},
        {"a name that leaves the folder",
         [](CacheFolder& c) { c.real.write_file(c.path / "names.txt", "rain\n../thump"); },
         sound_cache::LoadResult::Broken},
        {"a file that cannot be read", [](CacheFolder& c) { c.fs.fail(FsOp::Read, "mus_box_69.sample"); },
         sound_cache::LoadResult::Broken},
    };
    for (const Case& k : cases) {
        CacheFolder c;
        ASSERT_TRUE(sound_cache::write(c.fs, c.path, c.sounds()));
        k.spoil(c);
        std::vector<NamedSound> out;
        std::string why;
        EXPECT_EQ(c.load(out, why), k.expected) << k.what;
        // Loading is all or nothing. In the deleted file case rain comes before the missing thump
        // and is readable, yet it must not be handed out.
        EXPECT_TRUE(out.empty()) << k.what << ": nothing of it is used";
        if (k.expected == sound_cache::LoadResult::Broken) {
            EXPECT_FALSE(why.empty()) << k.what;
        }
    }
}

TEST(SoundCache, BlankLinesInTheListAreSkipped) {
    CacheFolder c;
    ASSERT_TRUE(sound_cache::write(c.fs, c.path, c.sounds()));
    // The blank lines stand at the start, in the middle and at the end. The file of mus_box_69 is
    // still in the folder but no longer listed, so it is not loaded: the list decides, not the
    // folder.
    ASSERT_TRUE(c.real.write_file(c.path / "names.txt", "\nrain\n\nthump\n"));
    std::vector<NamedSound> out;
    std::string why;
    ASSERT_EQ(c.load(out, why), sound_cache::LoadResult::Loaded) << why;
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].name, "rain");
    EXPECT_EQ(out[1].name, "thump");
}

TEST(SoundCache, AWriteThatFailsLeavesNoList) {
    struct Case {
        const char* what;
        FsOp op;
        const char* file;
    };
    // The faults hit the second sound, the third sound and the list itself, so the write stops at
    // different points.
    for (const Case& k : {Case{"a sound cannot be opened", FsOp::Open, "thump.sample"},
                          Case{"the disk fills during a sound", FsOp::Write, "mus_box_69.sample"},
                          Case{"the disk fills during the list", FsOp::Write, "names.txt"}}) {
        CacheFolder c;
        // An older, whole cache is there: a failed write must not leave its list naming the
        // files just half rewritten.
        ASSERT_TRUE(sound_cache::write(c.fs, c.path, c.sounds()));
        c.fs.fail(k.op, k.file);
        EXPECT_FALSE(sound_cache::write(c.fs, c.path, c.sounds())) << k.what;
        // This holds only if the old list is removed before the first sound is rewritten and a
        // list cut short does not stay behind. The folder then reads as absent and not as a mix of
        // old and new files.
        EXPECT_FALSE(c.real.exists(c.path / "names.txt")) << k.what;
        std::vector<NamedSound> out;
        std::string why;
        EXPECT_EQ(c.load(out, why), sound_cache::LoadResult::Absent) << k.what;
    }
}

TEST(SoundCache, ASoundThatCannotBeStoredFailsTheWrite) {
    CacheFolder c;
    std::vector<NamedSound> sounds = c.sounds();
    // The floating-point sound comes last, after three that can be stored, so one bad entry has to
    // fail the whole write.
    sounds.push_back({"floaty", std::make_shared<Sound>(make_float_sound(std::vector<float>{0.5f}, 22050))});
    EXPECT_FALSE(sound_cache::write(c.fs, c.path, sounds));
    EXPECT_FALSE(c.real.exists(c.path / "names.txt"));
}

}  // namespace
}  // namespace fellnest
