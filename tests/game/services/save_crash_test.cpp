// A process that saves over and over is killed at random moments, the hard way (SIGKILL), and
// each time a new start must find the last save that completed, or the one that was being
// written, and nothing set aside or missing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "game/services/game_clock.h"
#include "game/services/save_manager.h"
#include "support/temp_dir.h"

namespace fellnest::testing {
namespace {

constexpr int KILLS = 500;
constexpr double T0 = 1767096000.0;
constexpr double DAY = 86400.0;

// Runs in the child until it is killed: each save carries coins = i and a clock one day later,
// so every save also makes a daily copy and prunes old ones. Reports i once its save completed.
[[noreturn]] void save_forever(const std::filesystem::path& dir, double& t, int report_fd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    RealFileSystem fs;
    Log log([](LogLevel, std::string_view) {});
    GameClock clock(log, [&] { return t; });
    SaveManager saves(clock, fs, log, dir);
    saves.start(false);
    if (!saves.saving_enabled()) ::_exit(2);
    for (std::int64_t i = saves.home()->coins + 1;; ++i) {
        t = T0 + static_cast<double>(i) * DAY;
        saves.home()->coins = i;
        if (saves.save_home() != SaveOutcome::Written) ::_exit(3);
        if (::write(report_fd, &i, sizeof i) != sizeof i) ::_exit(4);
    }
}

struct Round {
    std::int64_t last_reported = -1;
    int status = 0;
    double first_save_us = 0.0;  // from fork to the first report, when waited for
};

// Kills the child `delay` after it started, or after its first completed save: the first kind
// lands anywhere, start-up included; the second always among the saves.
Round kill_child_after(const std::filesystem::path& dir, double& t, std::chrono::microseconds delay,
                       bool after_first_save) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    const auto forked = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        save_forever(dir, t, fds[1]);
    }
    ::close(fds[1]);
    Round r;
    std::int64_t v = 0;
    if (after_first_save && ::read(fds[0], &v, sizeof v) == sizeof v) {
        r.last_reported = v;
        r.first_save_us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - forked).count();
    }
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &r.status, 0);
    while (::read(fds[0], &v, sizeof v) == sizeof v) r.last_reported = v;
    ::close(fds[0]);
    return r;
}

TEST(SaveCrash, RandomKillsNeverCostACompletedSave) {
    TempDir dir;
    RealFileSystem fs;
    std::vector<std::string> lines;
    Log log([&](LogLevel level, std::string_view text) { lines.push_back(log_line(level, text)); });
    double t = T0;
    GameClock clock(log, [&] { return t; });

    std::string owner;
    std::int64_t known = 0;  // coins of the newest save known to be complete
    {
        SaveManager first(clock, fs, log, dir.path());
        first.start(false);
        owner = first.player_id();
        known = first.home()->coins;
    }

    std::mt19937 rng(20260101);
    // Kills counted from the start fall within the time a child takes to load, catch up and
    // complete its first save, measured as the test goes so that slow builds are hit alike.
    double startup_us = 2000.0;
    std::uniform_real_distribution<double> share(0.0, 1.0);
    std::uniform_int_distribution<int> since_save_us(0, 3000);
    int in_flight_found = 0, from_temp = 0;
    std::int64_t saves_reported = 0;
    const auto started = std::chrono::steady_clock::now();

    for (int round = 0; round < KILLS; ++round) {
        // The child starts half a day after the newest save and saves one day apart from there.
        t = T0 + (static_cast<double>(known) + 0.5) * DAY;
        const bool after_first_save = round % 2 == 1;
        const int delay = after_first_save ? since_save_us(rng) : static_cast<int>(share(rng) * startup_us);
        Round r = kill_child_after(dir.path(), t, std::chrono::microseconds(delay), after_first_save);
        if (r.first_save_us > 0.0) startup_us = 0.8 * startup_us + 0.2 * r.first_save_us;
        ASSERT_TRUE(WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGKILL)
            << "round " << round << ": the child stopped by itself with status " << r.status;
        if (r.last_reported >= 0) {
            saves_reported += r.last_reported - known;
            known = r.last_reported;
        }

        // A fresh start, as the player's next launch would be, on a copy of the folder: the next
        // child starts from exactly what the killed one left, so a kill during a start that is
        // itself recovering (from home.json.tmp, say) is part of the test.
        const std::filesystem::path check = dir / "check";
        std::filesystem::remove_all(check);
        std::filesystem::create_directory(check);
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path() != check) std::filesystem::copy(e.path(), check / e.path().filename(),
                                                         std::filesystem::copy_options::recursive);
        lines.clear();
        t = T0 + (static_cast<double>(known) + 0.75) * DAY;
        SaveManager next(clock, fs, log, check);
        next.start(false);
        const std::int64_t coins = next.home()->coins;
        ASSERT_TRUE(coins == known || coins == known + 1)
            << "round " << round << ": loaded " << coins << ", last completed " << known;
        ASSERT_EQ(next.player_id(), owner) << "round " << round;
        ASSERT_TRUE(next.saving_enabled()) << "round " << round;
        for (const std::string& l : lines) {
            ASSERT_EQ(l, "WARNING: Spielstand aus " + (check / "home.json.tmp").string() + " wiederhergestellt")
                << "round " << round;
            ++from_temp;
        }
        if (coins == known + 1) ++in_flight_found;
        known = coins;

        ASSERT_TRUE(fs.exists(check / "home.json")) << "round " << round;
        ASSERT_TRUE(fs.exists(check / "home.bak.json")) << "round " << round;
        for (const auto& e : std::filesystem::recursive_directory_iterator(check)) {
            const std::string name = e.path().filename().string();
            ASSERT_EQ(name.find("broken"), std::string::npos) << "round " << round << ": " << name;
            ASSERT_EQ(name.find("unreadable"), std::string::npos) << "round " << round << ": " << name;
            if (name.rfind("home-", 0) == 0) {
                std::string text;
                ASSERT_TRUE(fs.read_file(e.path(), text));
                ASSERT_EQ(read_save_text(text).state, SaveTextState::Loaded) << "round " << round << ": " << name;
            }
        }
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d kills in %.1f s: %lld saves completed, %d in-flight saves found, %d recoveries from "
                "home.json.tmp, %.0f us to a child's first save\n",
                KILLS, seconds, static_cast<long long>(saves_reported), in_flight_found, from_temp, startup_us);
    // Every second child completed at least one save before its kill.
    EXPECT_GE(saves_reported, KILLS / 2);
}

}  // namespace
}  // namespace fellnest::testing
