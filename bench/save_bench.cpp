// Saving and loading a full home (six cats, furniture, goods, story) on real files, with every
// fsync the save store makes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "game/data/cat_data.h"
#include "game/data/home_data.h"
#include "game/services/game_clock.h"
#include "game/services/save_format.h"
#include "game/services/save_manager.h"

namespace fellnest {
namespace {

// The records of the home and the clock in Setup both start from this moment, so the save is no
// time old until a benchmark moves its own t on.
constexpr double T0 = 1767096000.0;

class ScratchDir {
public:
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // string, and the real folder name is known only after the call. An unset or empty TMPDIR
    // falls back to /tmp.
    ScratchDir() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base ? base : "/tmp") + "/fellnest-bench-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        path = pattern;
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

HomeData full_home() {
    HomeData h;
    h.owner_id = "19b6f6b5c00-1a2b3c4d";
    h.last_seen = T0;
    for (const char* id : {"brumo", "nelka", "pirko", "moffel", "sakri"})
        h.cats.push_back(std::make_shared<CatData>(create_family_member(id, h.owner_id, T0)));
    CatData adopted = create_brumo(h.owner_id, T0);
    // The relations below are keyed by id, so this cat needs one of its own beside the five family
    // members.
    adopted.id = "cat_5e1f0a";
    adopted.name = "Wuschel";
    adopted.story.clear();
    h.cats.push_back(std::make_shared<CatData>(adopted));
    // Runs once all six cats are in the list: each gets an entry for the other five and none for
    // itself, 30 in all.
    for (auto& cat : h.cats)
        for (auto& other : h.cats)
            if (other != cat) cat->relations[other->id] = 12.5;
    for (int i = 0; i < 24; ++i) {
        // Item 3, for example, lies at x 0.75 and z -1.5; its name carries a non-ASCII letter
        // through writing and reading.
        Value f = Value::object();
        f["x"] = 0.25 * i;
        f["z"] = -0.5 * i;
        f["rot"] = 1.5707963267948966;
        f["colors"] = Value::Array{Value("a0522d"), Value("f5f5dc")};
        f["name"] = "Möbel " + std::to_string(i);
        h.furniture["item_" + std::to_string(i)] = f;
    }
    for (int i = 0; i < 12; ++i) h.story_unlocked["entry_" + std::to_string(i)] = T0 - 3600.0 * i;
    for (const char* item : {"feather_rod", "ball", "cat_tree", "tuna_can", "salmon_can"}) h.inventory[item] = 3;
    for (int i = 0; i < 6; ++i) {
        Value p = Value::object();
        p["uid"] = "p" + std::to_string(i);
        p["id"] = "cat_tree";
        p["x"] = 1.0 + i;
        p["z"] = 2.0;
        p["rot"] = 0.0;
        h.placed.push_back(p);
        Value t = Value::object();
        t["id"] = "ball";
        t["x"] = 0.5 * i;
        t["z"] = 0.1;
        h.toys.push_back(t);
    }
    Value shelter = Value::object();
    shelter["day"] = 20452;
    shelter["cats"] = Value::array();
    // These five are values inside the shelter's record, not members of h.cats, so the checks
    // after loading still expect six cats.
    for (int i = 0; i < 5; ++i) shelter["cats"].push_back(create_brumo("", T0).to_dict());
    h.shelter = shelter.as_object();
    h.bowls.wet = {"wet_tuna", 0.5};
    return h;
}

// The clock's callback holds this and reads t at each call, so a benchmark moves time by changing
// t, and a Setup must stay where it was built. A SaveManager made from it refers to its parts and
// has to be declared after it.
struct Setup {
    ScratchDir dir;
    RealFileSystem fs;
    Log log{[](LogLevel, std::string_view) {}};
    double t = T0;
    GameClock clock{log, [this] { return t; }};

    // Writes the file without a SaveManager, so it must run before one starts or loads on this
    // folder.
    void write_full_home() {
        if (!fs.write_file(dir.path / SaveManager::HOME_FILE, save_text(full_home().to_dict())))
            throw std::runtime_error("write");
    }
};

void BM_SaveHome(benchmark::State& state) {
    Setup s;
    s.write_full_home();
    SaveManager saves(s.clock, s.fs, s.log, s.dir.path);
    saves.start(false);
    std::int64_t coins = 0;
    for (auto _ : state) {
        saves.home()->coins = ++coins;
        // At one second a pass, a day boundary comes once in 86,400 saves, so the daily backup
        // hardly touches this figure.
        s.t += 1.0;
        if (saves.save_home() != SaveOutcome::Written) state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(s.dir.path / SaveManager::HOME_FILE));
}
BENCHMARK(BM_SaveHome)->Unit(benchmark::kMillisecond);

// The first save of a day also copies the save into backups/ and prunes the old copies.
void BM_SaveHomeNewDay(benchmark::State& state) {
    Setup s;
    s.write_full_home();
    SaveManager saves(s.clock, s.fs, s.log, s.dir.path);
    saves.start(false);
    for (auto _ : state) {
        // 86,400 seconds is a full day, which makes each pass the first save of a new one.
        s.t += 86400.0;
        saves.home()->coins += 1;
        if (saves.save_home() != SaveOutcome::Written) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveHomeNewDay)->Unit(benchmark::kMillisecond);

// Reading, checking and converting the file, without the catch-up and the save a start makes.
void BM_ReadSave(benchmark::State& state) {
    Setup s;
    s.write_full_home();
    for (auto _ : state) {
        std::string text;
        if (!s.fs.read_file(s.dir.path / SaveManager::HOME_FILE, text)) state.SkipWithError("read failed");
        SaveText read = read_save_text(text);
        // The state is tested first because home is dereferenced only when the text was loaded.
        if (read.state != SaveTextState::Loaded || read.home->cats.size() != 6) state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadSave)->Unit(benchmark::kMillisecond);

// A whole start: read, convert, catch the six cats up over a minute away, and the save after it.
void BM_LoadHome(benchmark::State& state) {
    Setup s;
    s.write_full_home();
    for (auto _ : state) {
        s.t += 60.0;
        // A new manager for each pass starts with nothing in memory; making and destroying it is
        // part of the measured time. It reads the file the pass before it saved.
        SaveManager saves(s.clock, s.fs, s.log, s.dir.path);
        saves.load_home();
        if (saves.home()->cats.size() != 6 || !saves.saving_enabled()) state.SkipWithError("not loaded");
    }
}
BENCHMARK(BM_LoadHome)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fellnest
