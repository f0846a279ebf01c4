/*
 * Runs MainLoop from start to end and checks its frame counts, frame times, hook calls,
 * screenshots and exit code. A test fills in Options, hands over a platform, a renderer and a log,
 * and calls run(), which blocks until the quit time, the last shot, a close request or
 * request_quit ends it. With a fixed frame time the game time comes from counting frames; without
 * one it follows the platform's clock, which the scripted platform moves only by sleeps and
 * planned leaps. The loop takes ownership of the platform, so tests that inspect it afterwards
 * keep a reference made before the move, good as long as the loop lives.
 */
#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/platform/null_platform.h"

#include <stb_image.h>

// GCC 12 warns about designated initializers that leave out members with default values,
// which is exactly how the cases below are meant to be written.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace fellnest {
namespace {

namespace fs = std::filesystem;

// A platform whose clock only moves when the loop sleeps (or the script says so), and whose
// events arrive at given polls, so real-time behaviour is tested without waiting.
class ScriptedPlatform final : public Platform {
public:
    std::map<int, std::vector<Event>> events;  // by poll number, from 0
    std::map<int, double> clock_jumps;         // seconds the clock leaps during that poll
    double slept = 0.0;
    // Polls finished so far, which is also the number of the next one.
    int polls = 0;

    bool has_gl() const override { return false; }
    void poll_events(std::vector<Event>& out) override {
        // A poll without an entry leaves `out` as it was; one with an entry replaces its contents.
        if (auto it = events.find(polls); it != events.end()) out = it->second;
        // Counting after the lookup makes the first poll number 0, and lets a leap planned for
        // this poll show in now() as soon as the poll returns.
        ++polls;
    }
    void present() override {}
    Size drawable_size() const override { return {4, 2}; }
    // Vsync is refused and present() returns at once, so only sleep can pace the frames.
    bool set_vsync(bool) override { return false; }
    bool vsync() const override { return false; }
    // Asking twice without a sleep or poll in between gives the same time, so a test's frame times
    // do not depend on how often the loop reads the clock.
    double now() const override { return _now + jump_before(polls); }
    void sleep(double s) override {
        slept += s;
        _now += s;
    }
    bool is_mobile() const override { return false; }
    std::string pref_path() const override { return {}; }
    std::vector<Locale> preferred_locales() const override { return {}; }

private:
    // Adds up the leaps of the polls already finished. A leap at 3 is left out while `polls` is 3
    // and counted from 4 on. Summing afresh on each call keeps a leap from being added twice.
    double jump_before(int poll) const {
        double sum = 0.0;
        for (const auto& [at, s] : clock_jumps) {
            if (at < poll) sum += s;
        }
        return sum;
    }
    double _now = 100.0;
};

// Draws a 2x2 frame whose red channel is the number of frames begun, so a test can tell which
// frame a screenshot holds.
class CountingRenderer final : public Renderer {
public:
    int frames = 0;
    bool draws() const override { return true; }
    // Counting at the start of the frame means that a picture read during frame 3 holds 3, not 2.
    // The requested size is ignored; the picture is 2x2 whatever the window measures.
    void begin_frame(int, int) override { ++frames; }
    void end_frame() override {}
    bool read_frame(Image& out) override {
        out.width = 2;
        out.height = 2;
        // 2 x 2 pixels of four bytes make 16. All start at 255, which leaves alpha opaque, and
        // then the first byte of each pixel takes the frame number. That number fits one byte only
        // up to frame 255.
        out.rgba.assign(16, 255);
        for (int i = 0; i < 4; ++i) out.rgba[i * 4] = static_cast<std::uint8_t>(frames);
        return true;
    }
    std::string adapter_name() const override { return "test"; }
    std::string method_name() const override { return "test"; }
};

// Keeps what the loop logs, in order. The log's lambda holds `this`, so the object must stay where
// it was built: a copy's log would still write into the first one's lines.
struct Collected {
    std::vector<std::pair<LogLevel, std::string>> lines;
    Log log{[this](LogLevel l, std::string_view t) { lines.emplace_back(l, std::string(t)); }};
    int count(LogLevel level) const {
        int n = 0;
        for (const auto& l : lines) n += l.first == level;
        return n;
    }
};

// The frame number CountingRenderer wrote into a PNG, or -1.
int frame_in(const fs::path& png) {
    int w = 0, h = 0, n = 0;
    // Asking for four channels makes the first byte the red of the first pixel whatever the file
    // stores, and PNG is lossless, so the number comes back exactly.
    unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &n, 4);
    if (data == nullptr) return -1;
    const int red = data[0];
    stbi_image_free(data);
    return red;
}

// Files left by an earlier run would satisfy the tests' exists checks, so the folder is emptied
// first. Names must differ between tests, or one would delete another's files.
fs::path fresh_dir(const char* name) {
    const fs::path dir = fs::path(::testing::TempDir()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// ---- Fixed frame time and quit-after ------------------------------------------------------------

struct QuitCase {
    double fixed_dt;
    double quit_after;
    // The first frame whose game time reaches quit_after, and at least 1. For 0.25 and 0.9, three
    // frames give 0.75, still short, and the fourth gives 1.0, so 4.
    std::int64_t frames;
};

class QuitAfterTable : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitAfterTable, HeadlessRunEndsOnTheRightFrame) {
    const QuitCase& c = GetParam();
    Options o;
    o.fixed_dt = c.fixed_dt;
    o.quit_after = c.quit_after;
    Collected log;
    MainLoop loop(std::make_unique<NullPlatform>(), std::make_unique<NullRenderer>(), o, log.log);
    std::vector<double> dts;
    loop.set_hooks({.on_frame = [&](double dt) { dts.push_back(dt); }});

    EXPECT_EQ(loop.run(), 0);
    EXPECT_EQ(loop.frame_count(), c.frames);
    ASSERT_EQ(dts.size(), static_cast<std::size_t>(c.frames));
    // Compared exactly: a fixed frame time is passed on as given, not measured or recomputed.
    for (double dt : dts) EXPECT_EQ(dt, c.fixed_dt);
    // The tolerance is needed because repeated adding of 0.1 does not land exactly on 1.0.
    EXPECT_NEAR(loop.game_time(), c.fixed_dt * c.frames, 1e-9);
    EXPECT_TRUE(log.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, QuitAfterTable,
                         ::testing::Values(QuitCase{0.1, 1.0, 10},       // ten sums of 0.1 fall short of 1.0
                                           QuitCase{1.0 / 60, 3.0, 180},
                                           QuitCase{0.25, 0.9, 4},       // the first frame at or past it
                                           QuitCase{0.5, 0.0, 1}));      // at least one frame runs

TEST(MainLoop, FixedFrameTimeNeverSleeps) {
    auto platform = std::make_unique<ScriptedPlatform>();
    ScriptedPlatform& p = *platform;
    Options o;
    o.fixed_dt = 0.02;
    o.quit_after = 1.0;
    Collected log;
    MainLoop loop(std::move(platform), std::make_unique<NullRenderer>(), o, log.log);
    EXPECT_EQ(loop.run(), 0);
    EXPECT_EQ(loop.frame_count(), 50);
    // The scripted clock stands still without sleeps, so all 50 frames ran on the fixed 0.02 s
    // alone.
    EXPECT_EQ(p.slept, 0.0);
}

TEST(MainLoop, RealTimeFramesFollowTheCapAndClampStalls) {
    auto platform = std::make_unique<ScriptedPlatform>();
    ScriptedPlatform& p = *platform;
    p.clock_jumps[3] = 5.0;  // a stall of five seconds while the fourth frame polls
    Options o;
    o.quit_after = 1.0;
    Collected log;
    MainLoop loop(std::move(platform), std::make_unique<NullRenderer>(), o, log.log);
    // 50 frames a second leave 0.02 s for a frame, the step seen below.
    loop.set_fps_cap(50);
    std::vector<double> dts;
    loop.set_hooks({.on_frame = [&](double dt) { dts.push_back(dt); }});

    EXPECT_EQ(loop.run(), 0);
    ASSERT_GE(dts.size(), 5u);
    // The first frame has no earlier one to measure from, so it gets 0 and not the clock's 100 s.
    EXPECT_EQ(dts[0], 0.0);
    EXPECT_NEAR(dts[1], 0.02, 1e-9);
    EXPECT_NEAR(dts[2], 0.02, 1e-9);
    // The leap appears once poll 3 has returned, so the frame after that poll measures over five
    // seconds and gets the limit instead. The next frame is measured from the stalled one and is
    // back at 0.02.
    EXPECT_EQ(dts[3], MAX_FRAME_DT);
    EXPECT_NEAR(dts[4], 0.02, 1e-9);
    // 0.04 s, then the clamped stall, then frames of 0.02 s up to one second of game time.
    EXPECT_EQ(loop.frame_count(), 3 + 1 + 36);
    // One sleep lies between any two frames and none follows the last: 39 sleeps for 40 frames,
    // 0.78 s. The stall is not made up for by skipping sleeps.
    EXPECT_NEAR(p.slept, 3 * 0.02 + 36 * 0.02, 1e-9);
}

// ---- Events and hooks ---------------------------------------------------------------------------

TEST(MainLoop, CloseRequestRunsTheHookOnceThenEnds) {
    auto platform = std::make_unique<ScriptedPlatform>();
    platform->events[3] = {KeyEvent{Key::F2, true, false, 0}, CloseRequested{}, CloseRequested{},
                           KeyEvent{Key::Escape, true, false, 0}};
    Options o;
    o.fixed_dt = 0.1;
    Collected log;
    MainLoop loop(std::move(platform), std::make_unique<NullRenderer>(), o, log.log);
    int closes = 0, frames_after_close = 0;
    std::vector<Key> keys;
    // `closes` is 0 until the close hook has run, so the sum grows only if a frame still follows
    // it.
    loop.set_hooks({.on_frame = [&](double) { frames_after_close += closes; },
                    .on_close_request = [&] { ++closes; },
                    .on_key = [&](const KeyEvent& k) { keys.push_back(k.key); }});

    EXPECT_EQ(loop.run(), 0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(frames_after_close, 0);
    // Polls 0, 1 and 2 each led to a frame; poll 3 brings the close request and ends the run
    // without another.
    EXPECT_EQ(loop.frame_count(), 3);
    // Events behind the close request are not delivered any more.
    EXPECT_EQ(keys, std::vector<Key>{Key::F2});
}

TEST(MainLoop, PauseStopsFramesUntilResume) {
    auto platform = std::make_unique<ScriptedPlatform>();
    ScriptedPlatform& p = *platform;
    p.events[2] = {FocusChanged{false}, AppPaused{}};
    p.events[3] = {AppPaused{}};  // a repeat changes nothing
    p.events[6] = {AppResumed{}, FocusChanged{true}};
    // Neither a quit time nor a fixed frame time is set, so this close request is what ends the
    // run.
    p.events[8] = {CloseRequested{}};
    Options o;
    Collected log;
    MainLoop loop(std::move(platform), std::make_unique<NullRenderer>(), o, log.log);
    std::vector<std::string> calls;
    std::vector<double> dts;
    loop.set_hooks({.on_frame = [&](double dt) { dts.push_back(dt); },
                    .on_pause = [&] { calls.push_back("pause"); },
                    .on_resume = [&] { calls.push_back("resume"); },
                    .on_focus = [&](bool f) { calls.push_back(f ? "focus" : "blur"); }});

    EXPECT_EQ(loop.run(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    // Polls 0, 1, 6 and 7 run frames; 2 to 5 are spent in the background.
    ASSERT_EQ(dts.size(), 4u);
    // The time in the background is not handed to the game as a frame time.
    EXPECT_EQ(dts[2], 0.0);
}

TEST(MainLoop, InputEventsReachTheInputHook) {
    auto platform = std::make_unique<ScriptedPlatform>();
    platform->events[0] = {MouseButtonEvent{}, MouseMotionEvent{}, TouchEvent{}, MouseWheelEvent{},
                           WindowResized{800, 600}, KeyEvent{}};
    platform->events[1] = {CloseRequested{}};
    Options o;
    Collected log;
    MainLoop loop(std::move(platform), std::make_unique<NullRenderer>(), o, log.log);
    // The index of the variant tells which type of event arrived, which is enough to check both
    // kind and order.
    std::vector<std::size_t> kinds;
    int keys = 0;
    loop.set_hooks({.on_key = [&](const KeyEvent&) { ++keys; },
                    .on_input = [&](const Event& e) { kinds.push_back(e.index()); }});
    loop.run();
    // Built from the event types themselves, so reordering the variant's alternatives does not
    // break the test. The key event is absent because it goes to on_key alone.
    const std::vector<std::size_t> expected = {
        Event(MouseButtonEvent{}).index(), Event(MouseMotionEvent{}).index(), Event(TouchEvent{}).index(),
        Event(MouseWheelEvent{}).index(), Event(WindowResized{}).index()};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(keys, 1);
}

TEST(MainLoop, RequestQuitFromAHookEndsWithItsCode) {
    Options o;
    o.fixed_dt = 0.1;
    Collected log;
    MainLoop loop(std::make_unique<NullPlatform>(), std::make_unique<NullRenderer>(), o, log.log);
    loop.set_hooks({.on_frame = [&](double) {
        // The count already includes the frame now running, so a quit asked for at 7 ends the run
        // with 7 frames. Were it raised after the hook, the run would end at 8.
        if (loop.frame_count() == 7) loop.request_quit(3);
    }});
    EXPECT_EQ(loop.run(), 3);
    EXPECT_EQ(loop.frame_count(), 7);
}

// ---- Screenshots --------------------------------------------------------------------------------

TEST(MainLoop, ShotsAreTakenInTimeOrderThenTheGameQuits) {
    const fs::path dir = fresh_dir("loop_shots");
    Options o;
    o.fixed_dt = 0.1;
    o.screenshot = (dir / "shot.png").string();
    // Given out of order on purpose: the files are numbered by time, so 0.25 becomes shot 1 and
    // 0.5 shot 2.
    o.shot_times = {0.5, 0.25};
    auto renderer = std::make_unique<CountingRenderer>();
    Collected log;
    MainLoop loop(std::make_unique<NullPlatform>(), std::move(renderer), o, log.log);

    EXPECT_EQ(loop.run(), 0);
    // No quit time is set; the last shot, due at 0.5 s, ends the run after five frames of 0.1 s.
    EXPECT_EQ(loop.frame_count(), 5);
    // With several times the number goes before the extension, and the plain name is not written.
    EXPECT_FALSE(fs::exists(dir / "shot.png"));
    ASSERT_TRUE(fs::exists(dir / "shot_1.png"));
    ASSERT_TRUE(fs::exists(dir / "shot_2.png"));
    EXPECT_TRUE(log.lines.empty());
    // Shot 1 holds frame 3 (0.3 s, the first at or past 0.25 s), shot 2 frame 5.
    EXPECT_EQ(frame_in(dir / "shot_1.png"), 3);
    EXPECT_EQ(frame_in(dir / "shot_2.png"), 5);
}

TEST(MainLoop, HeadlessSkipsShotsWithAWarningAndStillQuits) {
    const fs::path dir = fresh_dir("loop_headless_shots");
    Options o;
    o.fixed_dt = 0.1;
    o.screenshot = (dir / "shot.png").string();
    o.shot_times = {0.2, 0.4};
    Collected log;
    MainLoop loop(std::make_unique<NullPlatform>(), std::make_unique<NullRenderer>(), o, log.log);

    EXPECT_EQ(loop.run(), 0);
    // The shot times still decide the end: 0.4 s is reached on the fourth frame, though no picture
    // is written.
    EXPECT_EQ(loop.frame_count(), 4);
    EXPECT_TRUE(fs::is_empty(dir));
    // One warning covers the run, not one for each of the two skipped shots.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST(MainLoop, UnwritableShotIsAnErrorAndAFailedRun) {
    Options o;
    o.fixed_dt = 0.1;
    // The folder must not exist, and the loop must not create it, for the write to fail.
    o.screenshot = (fs::path(::testing::TempDir()) / "no_such_folder" / "shot.png").string();
    o.shot_times = {0.1};
    Collected log;
    MainLoop loop(std::make_unique<NullPlatform>(), std::make_unique<CountingRenderer>(), o, log.log);

    EXPECT_EQ(loop.run(), 1);
    EXPECT_EQ(loop.frame_count(), 1);
    // An assertion that stops the test here keeps the next line from reading an empty list.
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_NE(log.lines[0].second.find("shot.png"), std::string::npos);
}

TEST(MainLoop, QuitAfterBeforeTheLastShotWins) {
    const fs::path dir = fresh_dir("loop_quit_before_shot");
    Options o;
    o.fixed_dt = 0.1;
    // Reached on frame 3, after the shot due at 0.2 s on frame 2 and long before the one at 5 s.
    // The shot left over is dropped without failing the run.
    o.quit_after = 0.3;
    o.screenshot = (dir / "s.png").string();
    o.shot_times = {0.2, 5.0};
    Collected log;
    MainLoop loop(std::make_unique<NullPlatform>(), std::make_unique<CountingRenderer>(), o, log.log);

    EXPECT_EQ(loop.run(), 0);
    EXPECT_EQ(loop.frame_count(), 3);
    EXPECT_TRUE(fs::exists(dir / "s_1.png"));
    EXPECT_FALSE(fs::exists(dir / "s_2.png"));
}

}  // namespace
}  // namespace fellnest
