// The built program, run as a player or a script would run it.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/io/json.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/gl_renderer.h"

namespace fellnest {
namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exit_code = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Lines that report a problem ("ERROR: ...", "WARNING: ...").
std::string problems(const std::string& log) {
    std::istringstream in(log);
    std::string line, found;
    while (std::getline(in, line)) {
        if (line.rfind("ERROR: ", 0) == 0 || line.rfind("WARNING: ", 0) == 0) found += line + "\n";
    }
    return found;
}

fs::path fresh_dir(const std::string& name) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("fellnest_process_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs the game in `dir` (its user folder as well) with the offscreen video driver and OpenAL's
// silent output, so a machine without a sound card runs it as one with a card would.
GameRun run_game(const fs::path& dir, const std::string& args, const std::string& prefix = "",
             const std::string& video = "offscreen") {
    const fs::path out = dir / "stdout.txt";
    const fs::path err = dir / "stderr.txt";
    const std::string cmd = "cd '" + dir.string() + "' && FELLNEST_USER_DIR='" + dir.string() +
                            "' SDL_VIDEODRIVER=" + video + " ALSOFT_DRIVERS=null " + prefix + " '" FELLNEST_EXE "' " + args +
                            " >'" + out.string() + "' 2>'" + err.string() + "'";
    GameRun r;
    const int status = std::system(cmd.c_str());
    if (status != -1 && WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
    r.out = read_file(out);
    r.err = read_file(err);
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

// The home scene starts headless too, without a complaint, and greets the first cat.
TEST(FellnestProcess, HeadlessRunQuitsAfterGameTime) {
    const fs::path dir = fresh_dir("headless");
    const GameRun r = run_game(dir, "--headless --fixed-dt=0.1 --quit-after=30 --lang=de");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(problems(r.err), "");
    EXPECT_NE(r.err.find("Hallo! Das ist Brumo."), std::string::npos) << r.err;
}

std::string read_text(const fs::path& p) { return read_file(p); }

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

// The cheapest quality: what these runs check does not depend on it, and software rendering of
// the flat with every shadow is slow.
void use_low_quality(const fs::path& dir) {
    std::ofstream settings(dir / "settings.cfg");
    settings << "[graphics]\nquality=\"low\"\n";
}

TEST(FellnestProcess, ScreenshotsOfTheOffscreenWindow) {
    std::string why;
    if (!gl_available(why)) GTEST_SKIP() << "no GL context here: " << why;
    const fs::path dir = fresh_dir("shots");
    use_low_quality(dir);
    const GameRun r = run_game(dir, "--fixed-dt=0.25 --screenshot=shot.png --shot-times=0.5,0.25");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(problems(r.err), "");
    expect_fresh_save(dir);
    EXPECT_FALSE(fs::exists(dir / "shot.png"));
    for (const char* name : {"shot_1.png", "shot_2.png"}) {
        SCOPED_TRACE(name);
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load((dir / name).string().c_str(), &w, &h, &n, 4);
        ASSERT_NE(px, nullptr);
        EXPECT_EQ(w, 1280);
        EXPECT_EQ(h, 720);
        // The middle of the picture shows the bedroom, opaque: not the colour of a frame that
        // had no scene to draw.
        const unsigned char* p = px + (static_cast<std::size_t>(h / 2) * w + w / 2) * 4;
        const double off_evening = std::abs(p[0] - EVENING_COLOR.r * 255) + std::abs(p[1] - EVENING_COLOR.g * 255) +
                                   std::abs(p[2] - EVENING_COLOR.b * 255);
        EXPECT_GT(off_evening, 6.0);
        EXPECT_EQ(p[3], 255);
        stbi_image_free(px);
    }
}

// One report after seven seconds of game time (three to settle, five samples a second apart),
// in its format; a frame a second is enough to measure by.
TEST(FellnestProcess, PerfLogWritesOneReport) {
    std::string why;
    if (!gl_available(why)) GTEST_SKIP() << "no GL context here: " << why;
    const fs::path dir = fresh_dir("perf");
    use_low_quality(dir);
    const GameRun r = run_game(dir, "--perf-log --fixed-dt=1 --quit-after=8");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::regex line(
        "PERF gpu=[^\\n]+ renderer=OpenGL[^\\n]* fps=[0-9]+ min=[0-9]+ draw_calls=[1-9][0-9]* "
        "primitives=[1-9][0-9]* video_mem=[1-9][0-9]* MB\\n");
    EXPECT_TRUE(std::regex_match(r.out, line)) << r.out;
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
    // --quit-after is not read, so the headless game keeps running until timeout stops it; the
    // home scene's arguments are named among the ignored and change nothing.
    const GameRun r = run_game(dir, "--headless --quit-after=0 --fixed-dt=0.1 --room=kitchen --perf-log --menu",
                               "timeout 1");
    EXPECT_EQ(r.exit_code, 124);
    EXPECT_NE(r.err.find("--quit-after=0"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--room=kitchen --perf-log --menu"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("WARNING: "), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

#endif

}  // namespace
}  // namespace fellnest
