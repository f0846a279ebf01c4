/*
 * Checks how the resource folder, the user folder and the program's own folder are found. The
 * environment is passed in as a lookup function built by `env_of`, so no test has to change the
 * process environment. The user folder tests work on the real file system inside a temporary
 * folder.
 */
#include "engine/io/paths.h"

#include <gtest/gtest.h>

#include <ostream>

#include <map>

#include "support/temp_dir.h"

namespace fellnest {
namespace {

EnvLookup env_of(std::map<std::string, std::string> vars) {
    // The lambda owns its map, so the lookup stays valid after `env_of` returns. A variable set to
    // "" is returned as an empty string, while an unset one gives nullopt.
    return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
        auto it = vars.find(std::string(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

struct ResCase {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string expected;
    friend void PrintTo(const ResCase& c, std::ostream* os) { *os << c.expected; }
};

class ResourceDir : public ::testing::TestWithParam<ResCase> {};

TEST_P(ResourceDir, ArgumentBeatsEnvironmentBeatsExecutableFolder) {
    const ResCase& c = GetParam();
    EXPECT_EQ(resource_dir(c.args, env_of(c.env), "/opt/fellnest/bin").string(), c.expected);
}

// The last --res argument wins, and paths come out normalised: "/b/./c/" gives "/b/c". An empty
// variable or an empty --res= counts as not given and falls through to the next source.
INSTANTIATE_TEST_SUITE_P(Cases, ResourceDir, ::testing::Values(
    ResCase{{}, {}, "/opt/fellnest/bin/res"},
    ResCase{{}, {{"FELLNEST_RES_DIR", "/data/res/"}}, "/data/res"},
    ResCase{{}, {{"FELLNEST_RES_DIR", ""}}, "/opt/fellnest/bin/res"},
    ResCase{{"--res=/a", "--headless", "--res=/b/./c/"}, {{"FELLNEST_RES_DIR", "/data"}}, "/b/c"},
    ResCase{{"--res="}, {{"FELLNEST_RES_DIR", "/data"}}, "/data"}));

TEST(ResourceDir, RelativePathsBecomeAbsolute) {
    std::filesystem::path p = resource_dir(std::vector<std::string>{"--res=some/res"}, env_of({}), "/x");
    EXPECT_TRUE(p.is_absolute());
    EXPECT_EQ(p, (std::filesystem::current_path() / "some/res").lexically_normal());
}

TEST(UserDir, EnvironmentOverridesAndTheFolderIsCreated) {
    testing::TempDir tmp;
    RealFileSystem fs;
    UserDir forced = user_dir(env_of({{"FELLNEST_USER_DIR", (tmp / "forced/sub").string()}}), tmp / "pref", fs);
    EXPECT_TRUE(forced.status);
    EXPECT_EQ(forced.path, tmp / "forced/sub");
    EXPECT_TRUE(std::filesystem::is_directory(forced.path));
    // The preferred folder must not be created when the variable overrides it.
    EXPECT_FALSE(std::filesystem::exists(tmp / "pref"));

    UserDir pref = user_dir(env_of({}), tmp / "pref", fs);
    EXPECT_TRUE(pref.status);
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "pref"));

    // A regular file stands where the folder should be, so creating it has to fail.
    ASSERT_TRUE(fs.write_file(tmp / "file", "x"));
    UserDir blocked = user_dir(env_of({{"FELLNEST_USER_DIR", (tmp / "file").string()}}), tmp / "pref", fs);
    EXPECT_FALSE(blocked.status);
    EXPECT_FALSE(blocked.status.error.empty());
    EXPECT_FALSE(user_dir(env_of({}), "", fs).status);
}

TEST(ExecutableDir, IsTheFolderOfThisTestProgram) {
    std::filesystem::path dir = executable_dir("ignored");
    // Depends on the test binary being called engine_io_tests.
    EXPECT_TRUE(std::filesystem::exists(dir / "engine_io_tests"));
}

}  // namespace
}  // namespace fellnest
