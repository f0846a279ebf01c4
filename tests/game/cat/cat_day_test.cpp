// A whole day of six cats left to themselves in the real flat, headless, with a fixed frame time
// and a seed (cat_day_world.h). Nothing may break, every cat must live a full day, and the same
// seed must give the same save to the byte.
#include <gtest/gtest.h>

#include <bitset>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "tests/game/cat/cat_day_world.h"

namespace fellnest {
namespace {

using testing::CatDayWorld;

constexpr float PI = std::numbers::pi_v<float>;

struct CatLog {
    int meals = 0, drinks = 0, litter = 0;
    bool slept = false;
    int state_changes = 0;
    std::bitset<CAT_STATE_COUNT> states;
    std::bitset<ROOMS.size()> rooms;
    std::string first_fault;  // the first broken value seen, with its time
};

// A day in the world, with what each cat did written down and every frame's values checked.
class WatchedDay {
public:
    explicit WatchedDay(std::uint64_t seed) : world(seed, FELLNEST_RES_DIR) {
        logs.resize(world.views.size());
        world.after_cat = [this](std::size_t i, CatState before) { _watch(i, before); };
        world.after_tick = [this] {
            for (std::size_t i = 0; i < world.views.size(); ++i) _check_needs(i);
        };
        _applied = world.bus.command_applied.connect([this](const Command& c, const CommandResult& r) {
            for (std::size_t i = 0; i < world.views.size(); ++i) {
                if (world.views[i]->cat()->id != c.cat_id || !r.ok) continue;
                if (c.type == "eat_bowl" || c.type == "feed") ++logs[i].meals;
                if (c.type == "drink") ++logs[i].drinks;
                if (c.type == "use_litter") ++logs[i].litter;
            }
        });
    }

    CatDayWorld world;
    std::vector<CatLog> logs;

private:
    void _fault(std::size_t i, const std::string& what) {
        if (!logs[i].first_fault.empty()) return;
        char at[32];
        std::snprintf(at, sizeof at, " at %.2f h", world.hours());
        logs[i].first_fault = what + at;
    }

    void _watch(std::size_t i, CatState before) {
        const CatView& v = *world.views[i];
        CatLog& log = logs[i];
        if (v._state != before) ++log.state_changes;
        log.states.set(static_cast<std::size_t>(v._state));
        if (v._state == CatState::SLEEP || v._state == CatState::UNDER_BLANKET) log.slept = true;
        const glm::vec3 p = v.position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return _fault(i, "position not finite");
        if (!std::isfinite(v.yaw()) || std::abs(v.yaw()) > PI + 1e-4f) return _fault(i, "yaw out of range");
        // Inside the flat's walls (with a hand's width for a cat on a sill) and never below the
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
        const CatData& c = *world.views[i]->cat();
        for (const NeedKey& k : NEED_KEYS) {
            const double n = c.needs.*k.field;
            if (!std::isfinite(n) || n < 0.0 || n > 100.0) return _fault(i, std::string(k.key) + " out of range");
        }
    }

    ScopedConnection _applied;
};

TEST(CatDay, SixCatsLiveAWholeDayAndTheSameSeedGivesTheSameSave) {
    const auto start = std::chrono::steady_clock::now();
    WatchedDay day(7);
    ASSERT_NE(day.world.flat, nullptr);
    day.world.run(CatDayWorld::DAY_SECONDS);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("a day of six cats took %.1f s of wall time\n", seconds);
    RecordProperty("wall_seconds", std::to_string(seconds));

    ASSERT_EQ(day.world.views.size(), 6u);
    for (std::size_t i = 0; i < day.world.views.size(); ++i) {
        const CatLog& log = day.logs[i];
        const std::string& id = day.world.views[i]->cat()->id;
        SCOPED_TRACE(id);
        std::printf("%-10s meals %d, drinks %d, litter %d, state changes %d, states %zu, rooms %s\n", id.c_str(),
                    log.meals, log.drinks, log.litter, log.state_changes, log.states.count(),
                    log.rooms.to_string().c_str());
        EXPECT_EQ(log.first_fault, "");
        EXPECT_GT(log.meals, 0);
        EXPECT_GT(log.drinks, 0);
        EXPECT_GT(log.litter, 0);
        EXPECT_TRUE(log.slept);
        EXPECT_TRUE(log.rooms.all()) << "rooms visited " << log.rooms;
        EXPECT_GT(log.state_changes, 500);
        EXPECT_GE(log.states.count(), 8u) << "states seen " << log.states;
    }

    const std::string first = day.world.save();
    CatDayWorld again(7, FELLNEST_RES_DIR);
    again.run(CatDayWorld::DAY_SECONDS);
    EXPECT_EQ(again.save(), first) << "the same seed lived a different day";
    // Another seed parts from it within the hour, so an hour of it shows the save tells days apart.
    CatDayWorld other(8, FELLNEST_RES_DIR), same(7, FELLNEST_RES_DIR);
    other.run(3600.0);
    same.run(3600.0);
    EXPECT_NE(other.save(), same.save()) << "another seed lived the very same hour";
}

}  // namespace
}  // namespace fellnest
