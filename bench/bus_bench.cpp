// The command bus on its hot paths: a petting stroke heard by the four listeners the home scene
// has (cat view, encounters, display, coins), and a long mixed stream of what six cats and the
// player send in a session. Target: well under 2 microseconds per command.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/rng.h"
#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "game/data/family.h"
#include "game/services/command_bus.h"

namespace {

using namespace fellnest;

constexpr double T0 = 1767096000.0;

// A home of six cats and a bus with four listeners that do a little work each, as real ones do.
struct Rig {
    Log log{[](LogLevel, std::string_view) {}};
    double t = T0;
    GameClock clock{log, [this] { return t; }};
    RealFileSystem fs;
    SaveManager saves{clock, fs, log, std::filesystem::temp_directory_path(), [] { return 0xbeefu; }};
    CommandBus bus{saves, clock};
    std::vector<ScopedConnection> listeners;
    std::array<int, REACTION_COUNT> reactions{};  // the cat view's speech line
    int pets = 0;  // the encounter manager's jealousy count
    int failures = 0;  // the display's log
    int coins = 0;  // the home scene
    int home_changes = 0;

    Rig() {
        saves.start(true);  // a script run: nothing is written
        HomeData& home = *saves.home();
        const std::string owner = home.owner_id;
        home.cats.clear();
        for (const FamilyMember& m : FAMILY) home.cats.push_back(std::make_shared<CatData>(create_family_member(m.id, owner, T0)));
        auto stray = std::make_shared<CatData>();
        stray->id = "cat_5d2e";
        stray->last_update = T0;
        home.cats.push_back(stray);
        for (auto& cat : home.cats)
            for (auto& other : home.cats) cat->relations[other->id] += 0.0;  // every relation exists once

        listeners.emplace_back(bus.command_applied.connect(
            [this](const Command&, const CommandResult& r) { ++reactions[static_cast<std::size_t>(r.reaction)]; }));
        listeners.emplace_back(bus.command_applied.connect(
            [this](const Command& c, const CommandResult& r) { pets += r.ok && c.type == "pet"; }));
        listeners.emplace_back(bus.command_applied.connect(
            [this](const Command&, const CommandResult& r) { failures += !r.ok; }));
        listeners.emplace_back(bus.command_applied.connect([this](const Command& c, const CommandResult& r) {
            coins += r.ok && c.type == "pet" && r.reaction == Reaction::Purr;
        }));
        listeners.emplace_back(bus.home_changed.connect([this](std::string_view) { ++home_changes; }));
    }
};

Value payload(const char* key, const char* text) {
    Value p = Value::object();
    p[key] = text;
    return p;
}

// The whole road of one stroke: the payload is made as the home scene makes it, then sent.
void BM_PetStrokeWithFourListeners(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        rig.t += 0.25;  // a quick hand
        benchmark::DoNotOptimize(rig.bus.send("pet", "brumo", payload("zone", "head")));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PetStrokeWithFourListeners);

// The bus alone: a prepared stroke, without making the command.
void BM_PreparedPetWithFourListeners(benchmark::State& state) {
    Rig rig;
    Command c;
    c.type = "pet";
    c.cat_id = "brumo";
    c.actor_id = rig.saves.player_id();
    c.payload = payload("zone", "head");
    for (auto _ : state) {
        rig.t += 0.25;
        c.ts = rig.t;
        benchmark::DoNotOptimize(rig.bus.execute(c));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreparedPetWithFourListeners);

struct Order {
    const char* type;
    const char* cat;  // "" for the home
    const char* key;  // nullptr: no payload
    const char* text;
};

// What a session sends, by weight: mostly strokes, then the cats' own errands, the player's
// care, encounters, and now and then a command for a cat that has just left.
constexpr Order MENU[] = {
    {"pet", "?", "zone", "head"},       {"pet", "?", "zone", "chin"},      {"pet", "?", "zone", "back"},
    {"pet", "?", "zone", "belly"},      {"pet", "?", "zone", "tail"},      {"pet", "?", "zone", "neck"},
    {"pet", "?", "zone", "head"},       {"pet", "?", "zone", "back"},      {"feed", "?", "food", "treat_cream"},
    {"play", "?", "toy", "laser"},      {"play", "?", "toy", "feather"},   {"scratch", "?", nullptr, nullptr},
    {"explore", "?", nullptr, nullptr}, {"drink", "?", nullptr, nullptr},  {"drink", "?", "source", "tap"},
    {"use_litter", "?", nullptr, nullptr}, {"eat_bowl", "?", "bowl", "wet"}, {"eat_bowl", "?", "bowl", "dry"},
    {"fill_bowl", "", "food", "wet_tuna"}, {"fill_bowl", "", "food", "dry"}, {"fill_water", "", nullptr, nullptr},
    {"clean_litter", "", nullptr, nullptr}, {"socialize", "?", "kind", "groom"}, {"wake_up", "?", nullptr, nullptr},
    {"pet", "cat_gone", "zone", "head"},
};

void BM_TenThousandMixedCommands(benchmark::State& state) {
    Rig rig;
    const std::vector<std::shared_ptr<CatData>> cats = rig.saves.home()->cats;
    struct Prepared {
        std::string type;
        std::string cat;
        Value payload;
    };
    std::vector<Prepared> stream;
    Rng rng(7);
    constexpr std::uint32_t MENU_SIZE = sizeof MENU / sizeof MENU[0];
    for (int i = 0; i < 10000; ++i) {
        const Order& o = MENU[rng.below(MENU_SIZE)];
        Prepared p{o.type, o.cat, Value::object()};
        if (p.cat == "?") p.cat = cats[rng.below(static_cast<std::uint32_t>(cats.size()))]->id;
        if (o.key != nullptr) p.payload[o.key] = o.text;
        if (p.type == "socialize") p.payload["other"] = cats[0]->id == p.cat ? cats[1]->id : cats[0]->id;
        stream.push_back(std::move(p));
    }
    for (auto _ : state) {
        for (const Prepared& p : stream) {
            rig.t += 0.1;
            // The payload is made afresh for every send, as callers do.
            benchmark::DoNotOptimize(rig.bus.send(p.type, p.cat, p.payload));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
    state.counters["failed_share"] = static_cast<double>(rig.failures) /
                                     static_cast<double>(state.iterations() * static_cast<std::int64_t>(stream.size()));
}
BENCHMARK(BM_TenThousandMixedCommands)->Unit(benchmark::kMillisecond);

}  // namespace
