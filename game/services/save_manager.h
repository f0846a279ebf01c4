// Owns the one home record and keeps it on disk.
//
// Files in the user data directory: home.json (the save), home.bak.json (the save it replaced),
// home.json.tmp (being written; renamed to home.json when complete) and backups/ (one copy per
// local day for BACKUP_DAYS days, plus copies kept when something could not be read; the game
// never deletes the latter). A file that is not a save is moved aside as NAME.broken.json, a
// save from a newer version is copied to NAME.vN.json before this version rewrites it.
//
// What never happens: a save that exists but cannot be read is overwritten (saving stays off for
// the session instead), or any file the player had is deleted or replaced without a copy.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "game/data/home_data.h"
#include "game/services/game_clock.h"
#include "game/services/save_format.h"

namespace fellnest {

// True when the game was started on one of its own development scripts: an argument begins
// with the resource tree's tests/ or tools/ folder. Such runs must not touch the player's save.
bool is_script_run(std::span<const std::string> args, const std::filesystem::path& res_dir);

enum class SaveOutcome {
    Written,
    Unchanged,  // unforced, nothing changed and the idle time has not passed
    Disabled,   // no home, saving off, or the clock moved by the debug key
    Failed,     // logged; home.json is as it was
};

class SaveManager {
public:
    static constexpr int BACKUP_DAYS = 10;
    static constexpr double AUTOSAVE_SECONDS = 30.0;
    static constexpr double IDLE_SAVE_SECONDS = 300.0;

    static constexpr const char* HOME_FILE = "home.json";
    static constexpr const char* BACKUP_FILE = "home.bak.json";
    static constexpr const char* TEMP_FILE = "home.json.tmp";
    static constexpr const char* BACKUP_DIR = "backups";

    using RandomU32 = std::function<std::uint32_t()>;

    // `random` draws the random half of a new home's owner id; by default a generator seeded from
    // std::random_device. The clock, file system and log must outlive the manager.
    SaveManager(GameClock& clock, FileSystem& fs, const Log& log, std::filesystem::path user_dir,
                RandomU32 random = {});
    SaveManager(const SaveManager&) = delete;
    SaveManager& operator=(const SaveManager&) = delete;

    // A script run gets a new default home and never saves; otherwise load_home. The caller then
    // starts a repeating AUTOSAVE_SECONDS timer calling save_home(false).
    void start(bool script_run);
    // Reads the save (home.json, then home.json.tmp, then home.bak.json), catches every cat up
    // to now and saves once.
    void load_home();
    // Unforced saves are skipped when nothing but last_seen changed since the last write, unless
    // IDLE_SAVE_SECONDS have passed. Forced saves always write (when saving is on).
    SaveOutcome save_home(bool force = true);

    // The one home record; nullptr before start. Its address never changes, so others may keep
    // references to it and to its cats.
    HomeData* home() { return _home ? &*_home : nullptr; }
    const HomeData* home() const { return _home ? &*_home : nullptr; }
    // Puts a new home in place of the old one (the shelter and start-up flows), at the same address.
    void replace_home(HomeData home);

    bool saving_enabled() const { return _saving_enabled; }
    // For debug options and tools; stays off until the game is restarted.
    void disable_saving() { _saving_enabled = false; }
    // The home's owner_id, "" while there is no home.
    std::string player_id() const { return _home ? _home->owner_id : std::string(); }

    const std::filesystem::path& user_dir() const { return _dir; }

    // Seconds between the loaded home's last_seen and this start; the greeting reads it.
    double away_seconds = 0.0;
    // Set before a scene change that should not open the main menu; the home scene clears it.
    bool skip_start_menu = false;
    // Shown by the home scene instead of the usual greeting.
    std::string welcome_note;

private:
    struct Examined;

    HomeData make_default_home(double now);
    std::vector<Examined> examine_files(std::optional<HomeData>& found, std::string& found_name);
    void keep_copies(const char* reason, double now);
    bool set_aside(const std::string& name, double now);
    void make_daily_copy(double now);
    std::filesystem::path stamped_backup(const char* reason, const std::string& stamp,
                                         const std::string& name);
    std::filesystem::path path_of(const std::string& name) const { return _dir / name; }

    GameClock& _clock;
    FileSystem& _fs;
    const Log& _log;
    std::filesystem::path _dir;
    RandomU32 _random;
    std::mt19937 _own_random;

    std::optional<HomeData> _home;
    bool _saving_enabled = true;
    bool _load_failed = false;
    std::string _last_text;
    double _last_write = 0.0;
};

// NAME without its last extension + ".broken.json": home.json -> home.broken.json,
// home.json.tmp -> home.json.broken.json.
std::string broken_name(const std::string& name);
// NAME without its last extension + ".v" + version + ".json".
std::string newer_version_name(const std::string& name, std::int64_t version);

}  // namespace fellnest
