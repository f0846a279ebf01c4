// The built program, run as a player or a script would run it.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/io/json.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/gl_renderer.h"

namespace fellnest {
namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exit_code = -1;
    std::string err;  // standard error
};

fs::path fresh_dir(const std::string& name) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("fellnest_process_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs the game in `dir` (its user folder as well) with the offscreen video driver.
GameRun run_game(const fs::path& dir, const std::string& args, const std::string& prefix = "",
             const std::string& video = "offscreen") {
    const fs::path err = dir / "stderr.txt";
    const std::string cmd = "cd '" + dir.string() + "' && FELLNEST_USER_DIR='" + dir.string() +
                            "' SDL_VIDEODRIVER=" + video + " " + prefix + " '" FELLNEST_EXE "' " + args +
                            " >/dev/null 2>'" + err.string() + "'";
    GameRun r;
    const int status = std::system(cmd.c_str());
    if (status != -1 && WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
    std::ifstream in(err);
    std::stringstream ss;
    ss << in.rdbuf();
    r.err = ss.str();
    return r;
}

TEST(FellnestProcess, NoWindowIsAFailureToStart) {
    const fs::path dir = fresh_dir("no_window");
    const GameRun r = run_game(dir, "", "", "no_such_driver");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err.rfind("ERROR: ", 0), 0u) << r.err;
}

#if defined(FELLNEST_DEBUG_OPTIONS) && FELLNEST_DEBUG_OPTIONS

bool gl_available(std::string& why) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return SdlPlatform::create(WindowConfig{}, why) != nullptr;
}

TEST(FellnestProcess, HeadlessRunQuitsAfterGameTime) {
    const fs::path dir = fresh_dir("headless");
    const GameRun r = run_game(dir, "--headless --fixed-dt=0.1 --quit-after=30");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
}

std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A first start writes the save at once: version 1, the home with Brumo.
void expect_fresh_save(const fs::path& dir) {
    const std::optional<Value> save = parse_json(read_text(dir / "home.json"));
    ASSERT_TRUE(save.has_value()) << "home.json missing or not JSON";
    EXPECT_EQ(int_at(*save, "version", 0), 1);
    const Value* home = save->find("home");
    ASSERT_NE(home, nullptr);
    const Value::Array& cats = array_of(*home, "cats");
    ASSERT_EQ(cats.size(), 1u);
    EXPECT_EQ(text_at(cats[0], "id"), "brumo");
    EXPECT_GT(real_at(*home, "last_seen", 0.0), 1.7e9);
}

TEST(FellnestProcess, HeadlessRunWritesTheSaveAtStart) {
    const fs::path dir = fresh_dir("headless_save");
    const GameRun r = run_game(dir, "--headless --quit-after=2");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    expect_fresh_save(dir);
}

TEST(FellnestProcess, CorruptSaveStartsOnTheBackupAndIsKept) {
    const fs::path seed = fresh_dir("corrupt_seed");
    ASSERT_EQ(run_game(seed, "--headless --quit-after=0.1").exit_code, 0);
    const fs::path dir = fresh_dir("corrupt");
    fs::copy_file(seed / "home.json", dir / "home.bak.json");
    {
        std::ofstream broken(dir / "home.json", std::ios::binary);
        broken << "{\"version\": 1, \"home\": {\"cats\": [";
    }
    const GameRun r = run_game(dir, "--headless --quit-after=0.1");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.err.find("WARNING: Spielstand " + (dir / "home.json").string() + " beschädigt"),
              std::string::npos) << r.err;
    EXPECT_NE(r.err.find("WARNING: Spielstand aus " + (dir / "home.bak.json").string() +
                         " wiederhergestellt"), std::string::npos) << r.err;
    EXPECT_EQ(read_text(dir / "home.broken.json"), "{\"version\": 1, \"home\": {\"cats\": [");
    // The backup's cat is what the game runs on and saves again.
    const std::optional<Value> bak = parse_json(read_text(seed / "home.json"));
    const std::optional<Value> now = parse_json(read_text(dir / "home.json"));
    ASSERT_TRUE(bak && now);
    EXPECT_EQ(text_at(*bak->find("home"), "owner_id"), text_at(*now->find("home"), "owner_id"));
}

TEST(FellnestProcess, MalformedNumberIsAWarningNotACrash) {
    const fs::path dir = fresh_dir("malformed");
    // Without a usable fixed frame time the run follows the clock: 0.2 real seconds.
    const GameRun r = run_game(dir, "--headless --fixed-dt=fast --quit-after=0.2");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.err.find("WARNING: "), std::string::npos);
    EXPECT_NE(r.err.find("--fixed-dt=fast"), std::string::npos);
}

TEST(FellnestProcess, ScreenshotsOfTheOffscreenWindow) {
    std::string why;
    if (!gl_available(why)) GTEST_SKIP() << "no GL context here: " << why;
    const fs::path dir = fresh_dir("shots");
    const GameRun r = run_game(dir, "--fixed-dt=0.05 --screenshot=shot.png --shot-times=0.5,0.1");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    expect_fresh_save(dir);
    EXPECT_FALSE(fs::exists(dir / "shot.png"));
    for (const char* name : {"shot_1.png", "shot_2.png"}) {
        SCOPED_TRACE(name);
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load((dir / name).string().c_str(), &w, &h, &n, 4);
        ASSERT_NE(px, nullptr);
        EXPECT_EQ(w, 1280);
        EXPECT_EQ(h, 720);
        // The middle of the picture shows the evening colour, opaque.
        const unsigned char* p = px + (static_cast<std::size_t>(h / 2) * w + w / 2) * 4;
        EXPECT_NEAR(p[0], EVENING_COLOR.r * 255, 1.0);
        EXPECT_NEAR(p[1], EVENING_COLOR.g * 255, 1.0);
        EXPECT_NEAR(p[2], EVENING_COLOR.b * 255, 1.0);
        EXPECT_EQ(p[3], 255);
        stbi_image_free(px);
    }
}

TEST(FellnestProcess, HeadlessScreenshotWritesNothing) {
    const fs::path dir = fresh_dir("headless_shot");
    const GameRun r = run_game(dir, "--headless --fixed-dt=0.5 --screenshot=shot.png");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.err.find("WARNING: "), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "shot.png"));
}

#else

TEST(FellnestProcess, ReleaseBuildIgnoresDebugOptions) {
    const fs::path dir = fresh_dir("release");
    // --quit-after is not read, so the headless game keeps running until timeout stops it.
    const GameRun r = run_game(dir, "--headless --quit-after=0 --fixed-dt=0.1", "timeout 1");
    EXPECT_EQ(r.exit_code, 124);
    EXPECT_NE(r.err.find("--quit-after=0"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("WARNING: "), std::string::npos) << r.err;
}

#endif

}  // namespace
}  // namespace fellnest
