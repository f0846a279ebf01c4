// The cat's clips: what a clip file gives, where a clip's time goes past its end, what a sampled
// pose holds, and that the file is read once whatever it holds.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/geometric.hpp>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/render/gltf/gltf.h"
#include "game/cat/cat_clips.h"
#include "support/temp_dir.h"

namespace fellnest {
namespace {

// The resource tree made by the build, used by the last test; the others write a small tree of
// their own.
const std::filesystem::path BUILT_RES = FELLNEST_BUILT_RES;

// The real file system, counting the files read through it.
class CountingFiles : public FileSystem {
public:
    bool exists(const Path& p) override { return _fs.exists(p); }
    FsStatus read_file(const Path& p, std::string& out) override {
        // Counted before the call is passed on, so a read that fails counts as well.
        ++reads;
        return _fs.read_file(p, out);
    }
    WriteStatus write_file(const Path& p, std::string_view data) override { return _fs.write_file(p, data); }
    FsStatus rename_file(const Path& a, const Path& b) override { return _fs.rename_file(a, b); }
    FsStatus sync_dir(const Path& p) override { return _fs.sync_dir(p); }
    FsStatus copy_file(const Path& a, const Path& b) override { return _fs.copy_file(a, b); }
    FsStatus make_dirs(const Path& p) override { return _fs.make_dirs(p); }
    FsStatus list_dir(const Path& p, std::vector<std::string>& names) override { return _fs.list_dir(p, names); }
    FsStatus remove_file(const Path& p) override { return _fs.remove_file(p); }
    int reads = 0;

private:
    RealFileSystem _fs;
};

// Two keys, at 0 and at end: the rotation goes from none to angle about z, the position from the
// origin to y = 1. Halfway through the clip a bone is therefore at half the angle and at y = 0.5.
BoneTrack rotation_track(std::string bone, float end, float angle) {
    BoneTrack t;
    t.bone = std::move(bone);
    t.rotation_times = {0.0f, end};
    t.rotations = {glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::angleAxis(angle, glm::vec3(0, 0, 1))};
    t.position_times = {0.0f, end};
    t.positions = {glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f)};
    return t;
}

// A clip file in a resource tree of its own: "roll" of 2 s and "lie_side" of 1 s, each moving
// the pelvis, the spine and the ears (the ears never count).
struct ClipRes {
    fellnest::testing::TempDir dir;
    // Without clips the file is still written and holds the bones, which sets a file with nothing
    // to play apart from a missing one.
    explicit ClipRes(bool with_clips = true) {
        Node root("Cat");
        for (const char* name : {"pelvis", "spine", "ear.L", "jaw"}) root.add<Node>(name);
        std::vector<AnimationClip> clips;
        if (with_clips) {
            for (const auto& [name, end] : {std::pair{"roll", 2.0f}, std::pair{"lie_side", 1.0f}}) {
                AnimationClip c;
                c.name = name;
                for (const char* bone : {"pelvis", "spine", "ear.L", "jaw"}) c.tracks.push_back(rotation_track(bone, end, 1.0f));
                c.finish();
                clips.push_back(std::move(c));
            }
        }
        // The folder must exist before the file is saved into it; PATH is relative to the resource
        // tree.
        std::filesystem::create_directories(dir / "assets/cats");
        std::string error;
        EXPECT_TRUE(save_glb(root, clips, dir / std::string(CatClips::PATH), error)) << error;
    }
};

// The order of the members matters. They are built from top to bottom, and the log writes into
// lines while clips is given files and log, so each must stand above what uses it.
struct Clips {
    std::vector<std::string> lines;
    Log log{[this](LogLevel, std::string_view text) { lines.emplace_back(text); }};
    CountingFiles files;
    CatClips clips;
    Clips(const std::filesystem::path& res, bool disabled = false) : clips(files, res, log, disabled) {}
};

TEST(CatClips, KnowsItsClipsAndTheirLengths) {
    ClipRes res;
    Clips c(res.dir.path());
    EXPECT_TRUE(c.clips.has("roll"));
    EXPECT_TRUE(c.clips.has("lie_side"));
    EXPECT_FALSE(c.clips.has("stretch"));
    EXPECT_FLOAT_EQ(c.clips.length("roll"), 2.0f);
    EXPECT_FLOAT_EQ(c.clips.length("stretch"), 0.0f);
    // Asking for a clip the file lacks gives a length of 0 and no log line; that is an ordinary
    // answer, not a fault.
    EXPECT_TRUE(c.lines.empty());
}

TEST(CatClips, TheRollLoopsFromItsLoopStartAndOtherClipsHoldTheirEnd) {
    ClipRes res;
    Clips c(res.dir.path());
    // The loop starts at about 1.467, which leaves 0.533 of the 2 s roll to repeat.
    const float start = 44.0f / 30.0f;
    const float loop = 2.0f - start;
    struct Case {
        const char* clip;
        float elapsed, time;
    };
    // After 2.1 the roll is 0.633 past its loop start, one loop and 0.1, so it shows 1.567. After
    // 7.3 it is ten loops and 0.5 past, which gives 1.967. At exactly 2.0 it still shows its last
    // moment and does not wrap.
    const Case cases[] = {
        {"roll", 0.5f, 0.5f},
        {"roll", 2.0f, 2.0f},
        {"roll", 2.0f + 0.1f, start + std::fmod(2.1f - start, loop)},
        {"roll", 7.3f, start + std::fmod(7.3f - start, loop)},
        {"lie_side", 0.4f, 0.4f},
        {"lie_side", 1.0f, 1.0f},
        {"lie_side", 30.0f, 1.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.clip << " after " << k.elapsed);
        const float t = c.clips.clip_time(k.clip, k.elapsed);
        EXPECT_NEAR(t, k.time, 1e-5f);
        // The string_view makes this a comparison of text; two plain char pointers would be
        // compared by address.
        if (std::string_view(k.clip) == "roll" && k.elapsed > 2.0f) {
            EXPECT_GE(t, start);
            EXPECT_LE(t, 2.0f);
        }
    }
}

TEST(CatClips, APoseTurnsTheBodyAndMovesOnlyThePelvis) {
    ClipRes res;
    Clips c(res.dir.path());
    ClipPose pose;
    // Time 1.0 is the middle of the 2 s roll, so the checks below expect an angle of 0.5 and a
    // height of 0.5.
    c.clips.sample("roll", 1.0f, pose);
    const BoneSample* pelvis = pose.find("pelvis");
    const BoneSample* spine = pose.find("spine");
    ASSERT_NE(pelvis, nullptr);
    ASSERT_NE(spine, nullptr);
    EXPECT_EQ(pose.find("ear.L"), nullptr);
    EXPECT_EQ(pose.find("jaw"), nullptr);
    EXPECT_TRUE(spine->has_rotation);
    EXPECT_FALSE(spine->has_position);
    // A quaternion and its negative are the same turn, so the absolute value of the dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(spine->rotation, glm::angleAxis(0.5f, glm::vec3(0, 0, 1)))), 1.0f, 1e-5f);
    ASSERT_TRUE(pelvis->has_position);
    EXPECT_NEAR(pelvis->position.y, 0.5f, 1e-5f);

    // The pose is reused on purpose: a missing clip must empty it, or the bones of the roll would
    // linger.
    c.clips.sample("stretch", 1.0f, pose);
    EXPECT_TRUE(pose.bones.empty());
}

TEST(CatClips, AFileWithoutClipsIsReadOnce) {
    ClipRes res(false);
    Clips c(res.dir.path());
    // Asking again and again must not go back to the file, even though the first look found
    // nothing, and the complaint is logged once.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(c.clips.has("roll"));
        EXPECT_FLOAT_EQ(c.clips.length("roll"), 0.0f);
    }
    EXPECT_EQ(c.files.reads, 1);
    EXPECT_EQ(c.clips.reads(), 1);
    EXPECT_EQ(c.lines.size(), 1u);
}

TEST(CatClips, WithoutTheFileEveryClipIsMissing) {
    fellnest::testing::TempDir empty;
    Clips c(empty.path());
    EXPECT_FALSE(c.clips.has("roll"));
    EXPECT_FALSE(c.clips.has("lie_side"));
    // With no clip there is no end to hold or loop at, so the elapsed time comes back unchanged.
    EXPECT_FLOAT_EQ(c.clips.clip_time("roll", 3.0f), 3.0f);
    EXPECT_EQ(c.lines.size(), 1u);
}

TEST(CatClips, NoClipsLeavesTheFileUnread) {
    ClipRes res;
    // The true switches clips off, and then even a good file is never opened.
    Clips c(res.dir.path(), true);
    EXPECT_FALSE(c.clips.has("roll"));
    EXPECT_EQ(c.files.reads, 0);
}

TEST(CatClips, TheGeneratedFileHoldsTheFourClips) {
    Clips c(BUILT_RES);
    for (std::string_view name : CatClips::NAMES) {
        EXPECT_TRUE(c.clips.has(name)) << name;
        EXPECT_GT(c.clips.length(name), 0.5f) << name;
    }
    // The roll must reach past its loop start, or there would be nothing left to repeat.
    EXPECT_GT(c.clips.length("roll"), 44.0f / 30.0f);
    // The message after << is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(c.lines.empty()) << c.lines.front();
}

}  // namespace
}  // namespace fellnest
