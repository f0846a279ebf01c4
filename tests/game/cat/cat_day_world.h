// A home for a whole day of cats, headless: six cats (the five of the family and an adopted one,
// their needs spread by the seed) in the real flat with the services they reach, stepped frame
// by frame with a fixed frame time. Each frame the phase of the day follows the clock; once a
// second every cat's needs are brought up to now, as the home scene's tick does; every 90
// minutes the player looks into the next room (which moves "front", where lonely cats come);
// every four hours the bowls and the water are filled through the bus.
//
// For the headless day test, the allocation test of a lived frame and the cat life benchmark.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/rng.h"
#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"
#include "game/data/family.h"
#include "game/data/home_data.h"
#include "game/home/rooms.h"
#include "game/services/command_bus.h"
#include "game/services/game_clock.h"
#include "game/services/loc.h"
#include "game/services/save_format.h"
#include "game/services/save_manager.h"
#include "game/services/story.h"
#include "game/sim/cat_sim.h"
#include "tests/game/cat/cat_motion_home.h"

namespace fellnest::testing {

class CatDayWorld {
public:
    static constexpr double DAY_SECONDS = 24.0 * 3600.0;
    static constexpr float FRAME = 1.0f / 30.0f;
    static constexpr double REFILL_EVERY = 4.0 * 3600.0;
    static constexpr double ROOM_EVERY = 1.5 * 3600.0;
    // Midnight UTC, 2025-12-31: a day from here runs through every phase.
    static constexpr double DAY_START = 1767139200.0;

    // The phase of the day the day cycle publishes for an hour.
    static std::string_view daytime_at(double hour) {
        if (hour <= 6.125) return "night";
        if (hour <= 7.375) return "dawn";
        if (hour <= 17.75) return "day";
        if (hour <= 19.25) return "golden";
        if (hour <= 20.75) return "dusk";
        return "night";
    }

    // `res` is the build's resource tree. `flat` is null when the scene could not be read.
    CatDayWorld(std::uint64_t seed, const std::filesystem::path& res)
        : story(fs, log, clock, saves, res, loc) {
        saves.start(true);  // a fresh home, never written
        story.start();
        flat = load_motion_home(res);
        if (!flat->root) {
            flat.reset();
            return;
        }
        HomeData& h = home();
        h.cats.clear();
        for (const FamilyMember& member : FAMILY) {
            h.cats.push_back(std::make_shared<CatData>(create_family_member(member.id, h.owner_id, now)));
        }
        // The sixth: an adopted cat of no family, with a character of its own.
        auto adopted = std::make_shared<CatData>();
        adopted->id = "cat_5eed01";
        adopted->name = "Flocke";
        adopted->owner_id = h.owner_id;
        adopted->relations[h.owner_id] = 40.0;
        adopted->personality.curious = 0.8;
        adopted->personality.loves_boxes = 0.9;
        adopted->last_update = now;
        h.cats.push_back(adopted);

        // A home is never fresh: each cat starts the day somewhere else in its needs, so they do
        // not all grow hungry or sleepy at once.
        Rng placing(seed, 99);
        for (const auto& cat : h.cats) {
            for (const NeedKey& k : NEED_KEYS) cat->needs.*k.field = placing.uniform(40.0, 95.0);
        }
        for (std::size_t i = 0; i < h.cats.size(); ++i) {
            auto& view = *owned.emplace_back(std::make_unique<CatView>(h.cats[i]->id));
            view._spots = &flat->table;
            view._bus = &bus;
            view._story = &story;
            view._saves = &saves;
            view._views = &views;
            view.rng = Rng(seed, i + 1);
            view.set_position({static_cast<float>(placing.uniform(-1.0, 1.0)), 0.0f,
                               static_cast<float>(placing.uniform(-1.0, 0.5))});
            view.setup(*h.cats[i]);
            views.push_back(&view);
        }
        _refill();
    }
    CatDayWorld(const CatDayWorld&) = delete;
    CatDayWorld& operator=(const CatDayWorld&) = delete;

    HomeData& home() { return *saves.home(); }
    double hours() const { return (now - DAY_START) / 3600.0; }

    // One frame of the whole home.
    void frame() {
        now += FRAME;
        flat->table.set_daytime(daytime_at(std::fmod(hours(), 24.0)));
        for (std::size_t i = 0; i < views.size(); ++i) {
            CatView& v = *views[i];
            const CatState before = v._state;
            v._live(FRAME);
            if (after_cat) after_cat(i, before);
        }
        if (now >= _next_tick) {
            _next_tick += 1.0;
            for (const auto& cat : home().cats) CatSim::simulate(*cat, now);
            if (after_tick) after_tick();
        }
        if (now >= _next_room) {
            _next_room += ROOM_EVERY;
            _room = (_room + 1) % ROOMS.size();
            flat->table.set_front(ROOMS[_room].front);
        }
        if (now >= _next_refill) {
            _next_refill += REFILL_EVERY;
            _refill();
        }
    }
    void run(double seconds) {
        const double end = now + seconds;
        while (now < end) frame();
    }

    std::string save() { return save_text(home().to_dict()); }

    Log log{[](LogLevel, std::string_view) {}};
    double now = DAY_START;
    GameClock clock{log, [this] { return now; }};
    RealFileSystem fs;
    // Started as a script run: nothing is ever written to its folder.
    SaveManager saves{clock, fs, log, std::filesystem::temp_directory_path(), [] { return 0x5eedu; }};
    Loc loc;
    Story story;
    CommandBus bus{saves, clock};
    std::unique_ptr<MotionHome> flat;
    std::vector<std::unique_ptr<CatView>> owned;
    std::vector<CatView*> views;
    // After each cat's frame, with the state it was in before; after each needs tick.
    std::function<void(std::size_t cat, CatState before)> after_cat;
    std::function<void()> after_tick;

private:
    void _refill() {
        Value wet = Value::object();
        wet["food"] = "wet_chicken";
        bus.send_home("fill_bowl", std::move(wet));
        Value dry = Value::object();
        dry["food"] = "dry";
        bus.send_home("fill_bowl", std::move(dry));
        bus.send_home("fill_water");
    }

    double _next_tick = DAY_START + 1.0;
    double _next_room = DAY_START + ROOM_EVERY;
    double _next_refill = DAY_START + REFILL_EVERY;
    std::size_t _room = 0;
};

}  // namespace fellnest::testing
