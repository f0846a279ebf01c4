/*
 * Loads the player's home at start-up and writes it back without ever trusting a single file.
 * Loading first examines the files without changing them, then copies or sets aside what must
 * survive, installs a found or new home, brings the cats up to date and saves. Steps that could
 * cost the player data share _saving_enabled: once one of them clears it, save_home does nothing
 * for the rest of the session. Saving goes through a temporary file and two renames, with one
 * dated copy a day kept beside them.
 */
#include "game/services/save_manager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

#include "engine/io/json.h"
#include "engine/io/local_time.h"
#include "game/data/cat_data.h"
#include "game/sim/cat_sim.h"

namespace fellnest {

namespace {

// The order in which a save is looked for. The temporary file comes second: it only exists
// without home.json when a write was cut off between its two renames, and then it is the newest
// complete save there is.
constexpr const char* READ_ORDER[] = {SaveManager::HOME_FILE, SaveManager::TEMP_FILE,
                                      SaveManager::BACKUP_FILE};

// 64 bits need at most 16 hex digits, so the 20 bytes always suffice and ec needs no check.
std::string hex(std::uint64_t n) {
    char buf[20];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n, 16);
    return std::string(buf, end);
}

// A leading dot starts no extension: "home.json" becomes "home", while ".json" stays as it is.
std::string without_last_extension(const std::string& name) {
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::uint32_t seed_from_device() {
    try {
        return std::random_device{}();
    } catch (...) {
        // Some systems have no entropy device; the id only needs to differ between players.
        return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

}  // namespace

// Only the last extension goes: "home.json" gives "home.broken.json" and "home.json.tmp" gives
// "home.json.broken.json", so the two never share a name.
std::string broken_name(const std::string& name) { return without_last_extension(name) + ".broken.json"; }

std::string newer_version_name(const std::string& name, std::int64_t version) {
    return without_last_extension(name) + ".v" + std::to_string(version) + ".json";
}

// True when an argument that is not an option lies below tests/ or tools/ of the resource tree,
// either as written or once made absolute from the working directory.
bool is_script_run(std::span<const std::string> args, const std::filesystem::path& res_dir) {
    std::string res = res_dir.lexically_normal().string();
    while (res.size() > 1 && res.back() == '/') res.pop_back();
    // An empty directory would turn the prefixes into "/tests/" and "/tools/" and match unrelated
    // absolute paths.
    if (res.empty()) return false;
    const std::string prefixes[] = {res + "/tests/", res + "/tools/"};
    auto begins_with_one = [&](const std::string& s) {
        for (const std::string& p : prefixes)
            if (s.size() >= p.size() && s.compare(0, p.size(), p) == 0) return true;
        return false;
    };
    for (const std::string& arg : args) {
        if (arg.empty() || arg[0] == '-') continue;
        if (begins_with_one(arg)) return true;
        std::error_code ec;
        std::filesystem::path abs = std::filesystem::absolute(arg, ec);
        if (!ec && begins_with_one(abs.lexically_normal().string())) return true;
    }
    return false;
}

// What reading one file found out. Nothing on disk is changed while the files are examined, so
// that every copy made afterwards still holds the player's original bytes.
struct SaveManager::Examined {
    std::string name;
    bool unreadable = false;  // exists but could not be read at all
    SaveTextState state = SaveTextState::Broken;
    std::int64_t version = 0;
};

SaveManager::SaveManager(GameClock& clock, FileSystem& fs, const Log& log, std::filesystem::path user_dir,
                         RandomU32 random)
    : _clock(clock), _fs(fs), _log(log), _dir(std::move(user_dir)), _random(std::move(random)) {
    if (!_random) _own_random.seed(seed_from_device());
}

void SaveManager::start(bool script_run) {
    if (!script_run) {
        load_home();
        return;
    }
    // A script run gets a fresh home in memory only: no save is read, and save_home returns
    // Disabled.
    _saving_enabled = false;
    replace_home(make_default_home(_clock.now()));
    away_seconds = 0.0;
}

void SaveManager::replace_home(HomeData home) {
    // Assigning into the existing record keeps its address, so pointers to the home survive a
    // replacement; pointers to its former cats may not.
    if (_home) *_home = std::move(home);
    else _home.emplace(std::move(home));
}

HomeData SaveManager::make_default_home(double now) {
    HomeData h;
    const std::uint32_t r = _random ? _random() : static_cast<std::uint32_t>(_own_random());
    // A time that is not finite or not positive counts as 0 and still gives a well-formed id. A
    // now of 1.5 and an r of 255 give "5dc-ff".
    const double ms = std::isfinite(now) && now > 0.0 ? std::floor(now * 1000.0) : 0.0;
    h.owner_id = hex(static_cast<std::uint64_t>(clamp_to_int(ms))) + "-" + hex(r);
    h.cats.push_back(std::make_shared<CatData>(create_brumo(h.owner_id, now)));
    h.last_seen = now;
    return h;
}

// Stops at the first file that loads, so the ones after it stay unexamined. The result lists the
// existing files looked at, in reading order, with the loaded one last.
std::vector<SaveManager::Examined> SaveManager::examine_files(std::optional<HomeData>& found,
                                                              std::string& found_name) {
    std::vector<Examined> seen;
    for (const char* name : READ_ORDER) {
        const std::filesystem::path path = path_of(name);
        if (!_fs.exists(path)) continue;
        Examined e;
        e.name = name;
        std::string bytes;
        if (FsStatus r = _fs.read_file(path, bytes); !r) {
            _log.error(format_text("Spielstand %s konnte nicht gelesen werden: %s", path.string(), r.error));
            // The state keeps its default Broken here, so callers must test unreadable first;
            // otherwise load_home would rename a file nobody could read.
            e.unreadable = true;
            seen.push_back(std::move(e));
            continue;
        }
        SaveText text = read_save_text(bytes);
        e.state = text.state;
        e.version = text.version;
        // Copied rather than moved, since e.name is still needed below.
        seen.push_back(e);
        switch (text.state) {
            case SaveTextState::Broken:
                _log.warning(format_text("Spielstand %s beschädigt – wird gesichert", path.string()));
                break;
            case SaveTextState::NotConvertible:
                _log.error(format_text("Spielstand %s ließ sich nicht laden", path.string()));
                break;
            case SaveTextState::Loaded:
                if (e.name != HOME_FILE) {
                    _log.warning(format_text("Spielstand aus %s wiederhergestellt", path.string()));
                }
                found = std::move(text.home);
                found_name = name;
                return seen;
        }
    }
    return seen;
}

void SaveManager::load_home() {
    const double now = _clock.now();
    // Asked before set_aside can rename a broken home.json away. The temporary file is left out:
    // alone and broken, it does not stop a new home from being saved.
    const bool save_existed = _fs.exists(path_of(HOME_FILE)) || _fs.exists(path_of(BACKUP_FILE));

    std::optional<HomeData> found;
    std::string found_name;
    const std::vector<Examined> seen = examine_files(found, found_name);
    _load_failed = std::any_of(seen.begin(), seen.end(), [](const Examined& e) {
        return e.unreadable || e.state == SaveTextState::NotConvertible;
    });

    // A save that exists but cannot be read must survive this session untouched, wherever it
    // lies (the temporary file included). Its copies are taken before anything is renamed.
    bool keep = false;
    // Here a file earlier in the order failed, so the home found may be older than the lost one.
    // An unconvertible home.json with a good backup ends here; a merely broken home.json does not,
    // and saving goes on.
    if (found && _load_failed) {
        _log.error("Spielstand nur aus einer älteren Fassung geladen – diese Sitzung speichert nicht");
        keep = true;
    } else if (!found && (save_existed || _load_failed)) {
        _log.error("Spielstand konnte nicht geladen werden – er bleibt unverändert, diese Sitzung speichert nicht");
        keep = true;
    }
    if (keep) {
        _saving_enabled = false;
        keep_copies("unreadable", now);
    }

    // A newer version's file holds what this version cannot write back; copy it once first.
    for (const Examined& e : seen) {
        // A NotConvertible file counts too, as its version is known. Version 2 against a
        // SAVE_VERSION of 1 is copied from "home.json" to "home.v2.json".
        if (e.unreadable || e.state == SaveTextState::Broken || e.version <= SAVE_VERSION) continue;
        const std::filesystem::path copy = path_of(newer_version_name(e.name, e.version));
        if (_fs.exists(copy)) continue;
        if (FsStatus r = _fs.copy_file(path_of(e.name), copy); !r) {
            _log.error(format_text("Spielstand %s konnte nicht gesichert werden: %s", copy.string(), r.error));
            // Without that copy, saving would write the home back as SAVE_VERSION and lose what
            // only the newer version knows.
            _saving_enabled = false;
        }
    }

    for (const Examined& e : seen) {
        // A broken home.json has to leave its place, or the next save would rename it over a good
        // backup. If it cannot be moved, saving stops instead.
        if (!e.unreadable && e.state == SaveTextState::Broken && !set_aside(e.name, now)) _saving_enabled = false;
    }

    if (found) {
        // Finish the interrupted write: the next save rewrites home.json.tmp, which must not be
        // the only complete copy of the player's home at that moment.
        if (found_name == TEMP_FILE && _saving_enabled && !_fs.exists(path_of(HOME_FILE))) {
            // A broken home.json has been set aside by now, so the place is free in that case as
            // well.
            if (FsStatus r = _fs.rename_file(path_of(TEMP_FILE), path_of(HOME_FILE)); !r) {
                _log.error(format_text("Spielstand konnte nicht ersetzt werden: %s", r.error));
                _saving_enabled = false;
            }
        }
        replace_home(std::move(*found));
        // A last_seen of 0 or less counts as unknown and gives no absence, and a clock set back
        // gives 0 too. A last_seen of 1000 and a now of 4600 give 3600.
        away_seconds = _home->last_seen > 0.0 ? std::max(0.0, now - _home->last_seen) : 0.0;
    } else {
        replace_home(make_default_home(now));
        away_seconds = 0.0;
    }

    // Done before the save below, so the needs written there already include the absence.
    for (const auto& cat : _home->cats)
        if (cat) CatSim::simulate(*cat, now);

    save_home(true);
}

// The new text goes to the temporary file, home.json becomes the backup, and the temporary file
// becomes home.json. A stop between the two renames leaves a complete temporary file, which
// examine_files reads before the backup.
SaveOutcome SaveManager::save_home(bool force) {
    if (!_home || !_saving_enabled) return SaveOutcome::Disabled;
    // Time travel for testing never reaches the save file.
    if (_clock.offset_seconds() != 0.0) return SaveOutcome::Disabled;

    Value dict = _home->to_dict();
    // last_seen moves on with every save, so it stays out of the text that is compared and is put
    // back just before writing.
    dict.as_object().erase("last_seen");
    std::string text = to_json(dict);
    const double now = _clock.now();
    // A changed home is written at once. An unchanged one is written again after
    // IDLE_SAVE_SECONDS, which keeps last_seen on disk recent.
    if (!force && text == _last_text && now - _last_write < IDLE_SAVE_SECONDS) return SaveOutcome::Unchanged;

    _home->last_seen = now;
    dict["last_seen"] = Value(now);
    const std::filesystem::path home = path_of(HOME_FILE);
    const std::filesystem::path temp = path_of(TEMP_FILE);

    if (WriteStatus w = _fs.write_file(temp, save_text(std::move(dict))); !w) {
        if (w.failed_at == WriteStage::Open) {
            _log.error(format_text("Spielstand konnte nicht gespeichert werden: %s", w.error));
        } else {
            _log.error(format_text("Spielstand unvollständig geschrieben (%s) – alte Fassung bleibt", w.error));
        }
        return SaveOutcome::Failed;
    }
    if (_fs.exists(home)) {
        // Has to come before the rename, as it copies home.json, the previous save. Its failure is
        // only logged and does not stop this save.
        make_daily_copy(now);
        if (FsStatus r = _fs.rename_file(home, path_of(BACKUP_FILE)); !r) {
            _log.error(format_text("Spielstand konnte nicht ersetzt werden: %s", r.error));
            return SaveOutcome::Failed;
        }
    }
    if (FsStatus r = _fs.rename_file(temp, home); !r) {
        _log.error(format_text("Spielstand konnte nicht ersetzt werden: %s", r.error));
        return SaveOutcome::Failed;
    }
    // The save is complete either way; this only makes it the one a power cut leaves behind.
    (void)_fs.sync_dir(_dir);
    // Reached only after both renames, so a change that failed to reach home.json still differs
    // from _last_text and is tried again.
    _last_text = std::move(text);
    _last_write = now;
    return SaveOutcome::Written;
}

std::filesystem::path SaveManager::stamped_backup(const char* reason, const std::string& stamp,
                                                  const std::string& name) {
    const std::filesystem::path dir = path_of(BACKUP_DIR);
    // For home.json and the reason "unreadable" the name is "unreadable-<stamp>-home.json", and if
    // that is taken, "unreadable-<stamp>-2-home.json".
    const std::string head = std::string(reason) + "-" + stamp + "-";
    std::filesystem::path p = dir / (head + name);
    // Two starts within one second must not make the second copy replace the first.
    for (int n = 2; _fs.exists(p); ++n) p = dir / (head + std::to_string(n) + "-" + name);
    return p;
}

// Copies and never moves, so the originals keep their names. A failed copy is logged and the
// others are still tried; load_home has already turned saving off by then.
void SaveManager::keep_copies(const char* reason, double now) {
    if (FsStatus r = _fs.make_dirs(path_of(BACKUP_DIR)); !r) {
        _log.error(format_text("Sicherungsordner %s konnte nicht angelegt werden: %s",
                               path_of(BACKUP_DIR).string(), r.error));
        return;
    }
    const std::string stamp = local_stamp(now);
    for (const char* name : {HOME_FILE, BACKUP_FILE, TEMP_FILE}) {
        const std::filesystem::path from = path_of(name);
        if (!_fs.exists(from)) continue;
        if (FsStatus r = _fs.copy_file(from, stamped_backup(reason, stamp, name)); !r) {
            _log.error(format_text("Sicherungskopie von %s konnte nicht angelegt werden: %s", from.string(), r.error));
        }
    }
}

// True only once the file has left its old name. On false it still lies there, and the caller must
// not save over it.
bool SaveManager::set_aside(const std::string& name, double now) {
    const std::filesystem::path from = path_of(name);
    const std::string aside_name = broken_name(name);
    const std::filesystem::path aside = path_of(aside_name);
    auto fail = [&](const std::string& error) {
        _log.error(format_text("Spielstand %s konnte nicht beiseitegelegt werden: %s", from.string(), error));
        return false;
    };
    // An earlier broken file is the player's too; it moves into backups/ instead of being replaced.
    if (_fs.exists(aside)) {
        if (FsStatus r = _fs.make_dirs(path_of(BACKUP_DIR)); !r) return fail(r.error);
        if (FsStatus r = _fs.rename_file(aside, stamped_backup("broken", local_stamp(now), aside_name)); !r) {
            return fail(r.error);
        }
    }
    if (FsStatus r = _fs.rename_file(from, aside); !r) return fail(r.error);
    return true;
}

// The first save of a local day that finds a home.json makes the copy; later ones return at the
// exists check. Old copies are pruned only after a new one was made.
void SaveManager::make_daily_copy(double now) {
    const std::filesystem::path dir = path_of(BACKUP_DIR);
    const std::filesystem::path copy = dir / ("home-" + local_date(now) + ".json");
    if (_fs.exists(copy)) return;
    if (FsStatus r = _fs.make_dirs(dir); !r) {
        _log.error(format_text("Tagessicherung %s konnte nicht angelegt werden: %s", copy.string(), r.error));
        return;
    }
    if (FsStatus r = _fs.copy_file(path_of(HOME_FILE), copy); !r) {
        _log.error(format_text("Tagessicherung %s konnte nicht angelegt werden: %s", copy.string(), r.error));
        return;
    }
    std::vector<std::string> names;
    if (FsStatus r = _fs.list_dir(dir, names); !r) {
        _log.warning(format_text("Alte Tagessicherungen in %s bleiben liegen: %s", dir.string(), r.error));
        return;
    }
    // The "unreadable-" and "broken-" copies share this folder; the prefix keeps them from being
    // counted or deleted.
    std::vector<std::string> daily;
    for (std::string& n : names)
        if (n.rfind("home-", 0) == 0) daily.push_back(std::move(n));
    // Puts the oldest first. With BACKUP_DAYS + 2 names the loop removes daily[0] and daily[1],
    // then stops.
    std::sort(daily.begin(), daily.end());
    // The names carry the date year first, so name order is date order.
    for (std::size_t i = 0; daily.size() - i > static_cast<std::size_t>(BACKUP_DAYS); ++i) {
        // Gives up at the first file that cannot be removed; the next daily copy lists the folder
        // and prunes again.
        if (FsStatus r = _fs.remove_file(dir / daily[i]); !r) {
            _log.warning(format_text("Alte Tagessicherung %s bleibt liegen: %s", daily[i], r.error));
            return;
        }
    }
}

}  // namespace fellnest
