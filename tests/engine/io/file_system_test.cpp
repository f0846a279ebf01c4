/*
 * Checks RealFileSystem on a temporary folder: whole-file reads and writes, replacing by rename
 * and copy, making and listing folders, and the error text of failed calls. The last test wraps it
 * in FaultyFileSystem, which fails chosen operations on chosen file names. There the calls go
 * through the wrapper while the results are looked up through the wrapped fs, which shows what
 * really reached the disk.
 */
#include "engine/io/file_system.h"

#include <gtest/gtest.h>

#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace fellnest {
namespace {

using testing::FaultyFileSystem;
using testing::FsOp;
using testing::TempDir;

// Returns a string, so it cannot use ASSERT_TRUE, which needs a void function. A failed read is
// recorded and the test goes on with whatever is in s.
std::string read(FileSystem& fs, const std::filesystem::path& p) {
    std::string s;
    EXPECT_TRUE(fs.read_file(p, s)) << p;
    return s;
}

class RealFs : public ::testing::Test {
protected:
    TempDir dir;
    RealFileSystem fs;
};

TEST_F(RealFs, WriteReadAndReplace) {
    auto p = dir / "a.json";
    EXPECT_FALSE(fs.exists(p));
    ASSERT_TRUE(fs.write_file(p, "first, longer text"));
    // The length of 6 keeps the zero byte and what follows; without it the string would end at
    // "sec". The text is also shorter than the first one, so a file that was not truncated would
    // show its old tail.
    ASSERT_TRUE(fs.write_file(p, std::string("sec\0nd", 6)));
    EXPECT_TRUE(fs.exists(p));
    EXPECT_EQ(read(fs, p), std::string("sec\0nd", 6));
}

TEST_F(RealFs, FailuresCarryTheSystemsText) {
    std::string out = "stale";
    FsStatus r = fs.read_file(dir / "missing", out);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, "No such file or directory");
    // A failed read clears the output, so a caller cannot take old contents for the file's.
    EXPECT_TRUE(out.empty());

    WriteStatus w = fs.write_file(dir / "no" / "such" / "dir.json", "x");
    EXPECT_FALSE(w);
    // Missing parent folders are not created by write_file, so it already fails at opening.
    EXPECT_EQ(w.failed_at, WriteStage::Open);
    EXPECT_EQ(w.error, "No such file or directory");

    EXPECT_EQ(fs.rename_file(dir / "missing", dir / "b").error, "No such file or directory");
    EXPECT_FALSE(fs.copy_file(dir / "missing", dir / "b"));
    EXPECT_FALSE(fs.remove_file(dir / "missing"));
    std::vector<std::string> names;
    EXPECT_FALSE(fs.list_dir(dir / "missing", names));
    EXPECT_FALSE(fs.read_file(dir.path(), out));  // a folder is not a file
}

TEST_F(RealFs, RenameReplacesTheTarget) {
    ASSERT_TRUE(fs.write_file(dir / "new", "new"));
    ASSERT_TRUE(fs.write_file(dir / "old", "old"));
    ASSERT_TRUE(fs.rename_file(dir / "new", dir / "old"));
    EXPECT_FALSE(fs.exists(dir / "new"));
    EXPECT_EQ(read(fs, dir / "old"), "new");
    EXPECT_TRUE(fs.sync_dir(dir.path()));
    EXPECT_EQ(fs.sync_dir(dir / "missing").error, "No such file or directory");
}

TEST_F(RealFs, CopyReplacesAndLeavesNothingElseBehind) {
    ASSERT_TRUE(fs.write_file(dir / "src", "payload"));
    ASSERT_TRUE(fs.write_file(dir / "dst", "older and longer"));
    ASSERT_TRUE(fs.copy_file(dir / "src", dir / "dst"));
    EXPECT_EQ(read(fs, dir / "src"), "payload");
    EXPECT_EQ(read(fs, dir / "dst"), "payload");
    std::vector<std::string> names;
    ASSERT_TRUE(fs.list_dir(dir.path(), names));
    // The exact list shows that the copy left no extra file in the folder, and that "." and ".."
    // are not reported.
    EXPECT_EQ(names, (std::vector<std::string>{"dst", "src"}));
}

TEST_F(RealFs, DirectoriesAreMadeListedSortedAndFilesRemoved) {
    auto sub = dir / "backups" / "deep";
    ASSERT_TRUE(fs.make_dirs(sub));
    ASSERT_TRUE(fs.make_dirs(sub));  // already there
    // Written out of order, so that the listing below has to be sorted to match.
    for (const char* n : {"home-2026-01-03.json", "home-2026-01-01.json", "unreadable-x-home.json"}) {
        ASSERT_TRUE(fs.write_file(sub / n, n));
    }
    std::vector<std::string> names;
    ASSERT_TRUE(fs.list_dir(sub, names));
    EXPECT_EQ(names, (std::vector<std::string>{"home-2026-01-01.json", "home-2026-01-03.json",
                                               "unreadable-x-home.json"}));
    ASSERT_TRUE(fs.remove_file(sub / "home-2026-01-01.json"));
    EXPECT_FALSE(fs.exists(sub / "home-2026-01-01.json"));
    // A file standing where a folder should be.
    ASSERT_TRUE(fs.write_file(dir / "plain", "x"));
    EXPECT_FALSE(fs.make_dirs(dir / "plain"));
}

TEST_F(RealFs, FaultyDecoratorFailsOnlyWhatItIsTold) {
    FaultyFileSystem faulty(fs);
    faulty.fail(FsOp::Write, "tmp", "No space left on device");
    faulty.fail(FsOp::Rename, "a");
    faulty.fail(FsOp::Copy, "a", "Permission denied");

    WriteStatus w = faulty.write_file(dir / "tmp", "0123456789");
    EXPECT_FALSE(w);
    // The stage is Write and not Open, since the file was created and took part of the data: 5 of
    // the 10 bytes.
    EXPECT_EQ(w.failed_at, WriteStage::Write);
    EXPECT_EQ(w.error, "No space left on device");
    EXPECT_EQ(read(fs, dir / "tmp"), "01234");  // cut short like a full disk

    ASSERT_TRUE(faulty.write_file(dir / "a", "A"));
    // The rules for "a" cover Rename and Copy only, which is why the write just above succeeded.
    EXPECT_FALSE(faulty.rename_file(dir / "a", dir / "b"));
    EXPECT_EQ(faulty.copy_file(dir / "a", dir / "b").error, "Permission denied");
    EXPECT_FALSE(fs.exists(dir / "b"));
    // The source is "tmp", whose one rule is for Write; the target being called "a" does not stop
    // the rename.
    ASSERT_TRUE(faulty.rename_file(dir / "tmp", dir / "a"));  // other names pass through
    // Refused calls are counted too: one rename failed and one went through.
    EXPECT_EQ(faulty.calls(FsOp::Rename), 2);
}

}  // namespace
}  // namespace fellnest
