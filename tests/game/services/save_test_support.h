// Shared set-up for the save store tests: a temporary user folder on the real file system behind
// a fault-injecting decorator, a clock the test moves by hand, and a log that collects lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "game/services/game_clock.h"
#include "game/services/save_manager.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace fellnest::testing {

// Noon UTC on 2025-12-30: whole days later are later dates in every time zone.
inline constexpr double T0 = 1767096000.0;

class SaveStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    RealFileSystem real_fs;
    FaultyFileSystem fs{real_fs};
    std::vector<std::string> lines;  // log lines with their prefixes
    Log log{[this](LogLevel level, std::string_view text) { lines.push_back(log_line(level, text)); }};
    double t = T0;
    GameClock clock{log, [this] { return t; }};

    std::unique_ptr<SaveManager> make_manager() {
        return std::make_unique<SaveManager>(clock, fs, log, dir.path(), [] { return 0xbeefu; });
    }
    std::unique_ptr<SaveManager> started(bool script_run = false) {
        auto m = make_manager();
        m->start(script_run);
        return m;
    }

    std::filesystem::path path(const std::string& name) const { return dir / name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    void put(const std::string& name, const std::string& bytes);
    std::string bytes(const std::string& name);
    // The envelope of a small valid home whose coins mark which file it came from.
    std::string save_with_coins(std::int64_t coins, std::int64_t version = 1, double last_seen = T0 - 60.0);
    // Coins of the save stored in `name`, or -1 if it is not a readable version-1 save.
    std::int64_t coins_in(const std::string& name);
    // Every file below the user folder, as relative paths, sorted.
    std::vector<std::string> tree();
};

}  // namespace fellnest::testing
