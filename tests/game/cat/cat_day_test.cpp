// A whole day of six cats left to themselves in the real flat, headless, with a fixed frame time
// and a seed: the needs fall by the clock as in the home scene's one-second tick, the phase of
// the day follows the hour, the player looks into each room in turn, and the bowls and the water
// are filled through the bus every four hours. Nothing may break, every cat must live a full day, and the same seed must give the
// same save to the byte.
#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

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
#include "support/temp_dir.h"
#include "tests/game/cat/cat_motion_home.h"

namespace fellnest {
namespace {

constexpr double DAY_SECONDS = 24.0 * 3600.0;
constexpr float FRAME = 1.0f / 30.0f;
constexpr double REFILL_EVERY = 4.0 * 3600.0;
// The player looks into another room now and then, which moves the spot "front" that lonely
// cats come to: through the four rooms in turn.
constexpr double ROOM_EVERY = 1.5 * 3600.0;
// Midnight UTC, 2025-12-31: the day runs through every phase.
constexpr double DAY_START = 1767139200.0;
constexpr float PI = std::numbers::pi_v<float>;

// The phase of the day the day cycle publishes for an hour.
std::string_view daytime_at(double hour) {
    if (hour <= 6.125) return "night";
    if (hour <= 7.375) return "dawn";
    if (hour <= 17.75) return "day";
    if (hour <= 19.25) return "golden";
    if (hour <= 20.75) return "dusk";
    return "night";
}

struct CatLog {
    int meals = 0, drinks = 0, litter = 0;
    bool slept = false;
    int state_changes = 0;
    std::bitset<CAT_STATE_COUNT> states;
    std::bitset<ROOMS.size()> rooms;
    std::string first_fault;  // the first broken value seen, with its time
};

class CatDay {
public:
    explicit CatDay(std::uint64_t seed) {
        saves.start(true);  // a fresh home with Brumo, never written
        story.start();
        flat = testing::load_motion_home(FELLNEST_RES_DIR);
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
        logs.resize(views.size());
        applied = bus.command_applied.connect([this](const Command& c, const CommandResult& r) {
            for (std::size_t i = 0; i < views.size(); ++i) {
                if (views[i]->cat()->id != c.cat_id || !r.ok) continue;
                if (c.type == "eat_bowl" || c.type == "feed") ++logs[i].meals;
                if (c.type == "drink") ++logs[i].drinks;
                if (c.type == "use_litter") ++logs[i].litter;
            }
        });
        _refill();
    }

    HomeData& home() { return *saves.home(); }

    void run_day() {
        double next_tick = now + 1.0;
        double next_refill = now + REFILL_EVERY;
        double next_room = now + ROOM_EVERY;
        std::size_t room = 0;
        const double end = now + DAY_SECONDS;
        while (now < end) {
            now += FRAME;
            flat->table.set_daytime(daytime_at(std::fmod((now - DAY_START) / 3600.0, 24.0)));
            for (std::size_t i = 0; i < views.size(); ++i) {
                CatView& v = *views[i];
                const CatState before = v._state;
                v._live(FRAME);
                _watch(i, before);
            }
            if (now >= next_tick) {
                next_tick += 1.0;
                // The home scene's tick: every cat's needs brought up to now.
                for (const auto& cat : home().cats) CatSim::simulate(*cat, now);
                for (std::size_t i = 0; i < views.size(); ++i) _check_needs(i);
            }
            if (now >= next_room) {
                next_room += ROOM_EVERY;
                room = (room + 1) % ROOMS.size();
                flat->table.set_front(ROOMS[room].front);
            }
            if (now >= next_refill) {
                next_refill += REFILL_EVERY;
                _refill();
            }
        }
    }

    std::string save() { return save_text(home().to_dict()); }

    Log log{[](LogLevel, std::string_view) {}};
    double now = DAY_START;
    GameClock clock{log, [this] { return now; }};
    testing::TempDir dir;
    RealFileSystem fs;
    SaveManager saves{clock, fs, log, dir.path(), [] { return 0x5eedu; }};
    Loc loc;
    Story story{fs, log, clock, saves, FELLNEST_RES_DIR, loc};
    CommandBus bus{saves, clock};
    std::unique_ptr<testing::MotionHome> flat;
    std::vector<std::unique_ptr<CatView>> owned;
    std::vector<CatView*> views;
    std::vector<CatLog> logs;
    ScopedConnection applied;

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

    void _fault(std::size_t i, const std::string& what) {
        if (!logs[i].first_fault.empty()) return;
        char at[32];
        std::snprintf(at, sizeof at, " at %.1f h", (now - DAY_START) / 3600.0);
        logs[i].first_fault = what + at;
    }

    void _watch(std::size_t i, CatState before) {
        const CatView& v = *views[i];
        CatLog& log = logs[i];
        if (v._state != before) ++log.state_changes;
        log.states.set(static_cast<std::size_t>(v._state));
        if (v._state == CatState::SLEEP || v._state == CatState::UNDER_BLANKET) log.slept = true;
        const glm::vec3 p = v.position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return _fault(i, "position not finite");
        if (!std::isfinite(v.yaw()) || std::abs(v.yaw()) > PI + 1e-4f) return _fault(i, "yaw out of range");
        // Inside the flat's walls (with a hand's width for a cat on the sill) and never below the
        // floor or above the shower.
        bool inside = false;
        for (std::size_t r = 0; r < ROOMS.size(); ++r) {
            if (ROOMS[r].rect.contains({p.x, p.z})) {
                log.rooms.set(r);
                inside = true;
                break;
            }
        }
        if (!inside) {
            bool near = false;
            for (const RoomInfo& r : ROOMS) {
                near = near || (p.x > r.rect.min.x - 0.4f && p.x < r.rect.max.x + 0.4f &&
                                p.z > r.rect.min.y - 0.4f && p.z < r.rect.max.y + 0.4f);
            }
            if (!near) return _fault(i, "outside the flat");
        }
        if (p.y < -1e-3f || p.y > 2.5f) return _fault(i, "height out of range");
        if (!std::isfinite(v.motion.speed) || v.motion.speed < 0.0f || v.motion.speed > 2.0f) {
            return _fault(i, "speed out of range");
        }
    }

    void _check_needs(std::size_t i) {
        const CatData& c = *views[i]->cat();
        for (const NeedKey& k : NEED_KEYS) {
            const double n = c.needs.*k.field;
            if (!std::isfinite(n) || n < 0.0 || n > 100.0) return _fault(i, std::string(k.key) + " out of range");
        }
    }
};

TEST(CatDay, SixCatsLiveAWholeDayAndTheSameSeedGivesTheSameSave) {
    const auto start = std::chrono::steady_clock::now();
    CatDay day(7);
    day.run_day();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("a day of six cats took %.1f s of wall time\n", seconds);
    RecordProperty("wall_seconds", std::to_string(seconds));

    for (std::size_t i = 0; i < day.views.size(); ++i) {
        const CatLog& log = day.logs[i];
        SCOPED_TRACE(day.views[i]->cat()->id);
        std::printf("%-10s meals %d, drinks %d, litter %d, state changes %d, states %zu, rooms %s\n",
                    day.views[i]->cat()->id.c_str(), log.meals, log.drinks, log.litter, log.state_changes,
                    log.states.count(), log.rooms.to_string().c_str());
        EXPECT_EQ(log.first_fault, "");
        EXPECT_GT(log.meals, 0);
        EXPECT_GT(log.drinks, 0);
        EXPECT_GT(log.litter, 0);
        EXPECT_TRUE(log.slept);
        EXPECT_TRUE(log.rooms.all()) << "rooms visited " << log.rooms;
        EXPECT_GT(log.state_changes, 500);
        EXPECT_GE(log.states.count(), 8u) << "states seen " << log.states;
    }

    const std::string first = day.save();
    CatDay again(7);
    again.run_day();
    EXPECT_EQ(again.save(), first) << "the same seed lived a different day";
    CatDay other(8);
    other.run_day();
    EXPECT_NE(other.save(), first) << "another seed lived the very same day";
}

}  // namespace
}  // namespace fellnest
