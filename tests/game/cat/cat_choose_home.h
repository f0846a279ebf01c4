// A home for the tests of what cats choose and their errands: the real flat's spot table, a
// save store that never writes, the command bus with a listener that writes down every command,
// and cats added one by one, each a view wired like the home scene's.
//
// The views' draws come from their own generator; `seed_where` finds a seed whose first draws
// are the ones a test wants, so a choice can be steered without reaching into the view.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "base/rng.h"
#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"
#include "game/data/home_data.h"
#include "game/services/command_bus.h"
#include "game/services/game_clock.h"
#include "game/services/save_manager.h"
#include "tests/game/cat/cat_motion_home.h"

namespace fellnest::testing {

inline constexpr double HOME_T0 = 1767096000.0;
inline constexpr const char* HOME_OWNER = "player_1";

// The first seed from 1 up whose generator passes `want`; fails the test when none of the first
// 200000 does.
inline std::uint64_t seed_where(const std::function<bool(Rng&)>& want) {
    for (std::uint64_t s = 1; s < 200000; ++s) {
        Rng r(s);
        if (want(r)) return s;
    }
    ADD_FAILURE() << "no seed gives the draws asked for";
    return 0;
}

inline float flat_distance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

class ChoiceHome : public ::testing::Test {
protected:
    struct Sent {
        std::string type;
        std::string cat_id;
        Value payload;
        CommandResult result;
    };

    static void SetUpTestSuite() {
        _flat = load_motion_home(FELLNEST_RES_DIR).release();
        ASSERT_NE(_flat->root, nullptr) << _flat->messages;
    }
    static void TearDownTestSuite() {
        delete _flat;
        _flat = nullptr;
    }

    void SetUp() override {
        saves.start(true);
        HomeData home;
        home.owner_id = HOME_OWNER;
        // Empty bowls unless a test fills them.
        home.bowls.wet = {};
        home.bowls.dry = {};
        home.bowls.water.amount = 0.0;
        saves.replace_home(std::move(home));
        on_applied = bus.command_applied.connect([this](const Command& c, const CommandResult& r) {
            sent.push_back({c.type, c.cat_id, c.payload, r});
        });
        spots().set_daytime("day");
        spots().set_weather("dry");
    }

    SpotTable& spots() { return _flat->table; }
    HomeData& home() { return *saves.home(); }

    // A plain awake cat (no family habits) standing at `at`, in IDLE with its time used up.
    CatView& add_cat(std::string id, const glm::vec3& at = {0.0f, 0.0f, 0.0f}, std::uint64_t seed = 1) {
        auto data = std::make_shared<CatData>();
        data->id = id;
        data->name = id;
        data->owner_id = HOME_OWNER;
        data->last_update = HOME_T0;
        data->relations[HOME_OWNER] = 50.0;
        home().cats.push_back(data);
        auto view = std::make_unique<CatView>(id);
        view->_spots = &spots();
        view->_bus = &bus;
        view->_saves = &saves;
        view->_views = &list;
        view->setup(*data);
        view->set_position(at);
        view->rng = Rng(seed);
        view->_enter(CatState::IDLE, 0.0f);
        list.push_back(view.get());
        views.push_back(std::move(view));
        return *views.back();
    }
    CatData& data(CatView& v) { return *v.cat(); }
    void clear_cats() {
        list.clear();
        views.clear();
        home().cats.clear();
    }

    void fill_bowl(std::string_view food) {
        Value p = Value::object();
        p["food"] = food;
        ASSERT_TRUE(bus.send_home("fill_bowl", std::move(p)).ok) << food;
    }
    void fill_water() { ASSERT_TRUE(bus.send_home("fill_water").ok); }

    // Where the walk under way ends.
    static glm::vec3 walk_goal(const CatView& v) {
        return v.motion._route.empty() ? v.position() : v.motion._route.back().to;
    }
    // The view heads for `spot` (within 5 cm) to arrive in `state`.
    ::testing::AssertionResult heads_for(const CatView& v, SpotKey spot, CatState state) {
        if (v._state != CatState::WALK) {
            return ::testing::AssertionFailure() << "state " << cat_state_name(v._state) << ", not WALK";
        }
        if (v._arrive_state != state) {
            return ::testing::AssertionFailure() << "arrives " << cat_state_name(v._arrive_state) << ", not "
                                                 << cat_state_name(state);
        }
        const float off = glm::distance(walk_goal(v), spots().point(spot));
        if (off > 0.05f) return ::testing::AssertionFailure() << "ends " << off << " m from " << spot_key_name(spot);
        return ::testing::AssertionSuccess();
    }
    // The commands sent of one type.
    std::vector<Sent> sent_of(std::string_view type) const {
        std::vector<Sent> out;
        for (const Sent& s : sent) {
            if (s.type == type) out.push_back(s);
        }
        return out;
    }
    // Runs every cat's frame until `done` holds or `seconds` have passed; true when it held.
    bool run_until(const std::function<bool()>& done, float seconds, float dt = 1.0f / 60.0f) {
        for (float t = 0.0f; t < seconds; t += dt) {
            for (CatView* v : list) v->_live(dt);
            if (done()) return true;
        }
        return false;
    }

    Log log{[](LogLevel, std::string_view) {}};
    double t = HOME_T0;
    GameClock clock{log, [this] { return t; }};
    RealFileSystem fs;
    // Started as a script run: nothing is ever written.
    SaveManager saves{clock, fs, log, std::filesystem::temp_directory_path(), [] { return 1u; }};
    CommandBus bus{saves, clock};
    std::vector<Sent> sent;
    ScopedConnection on_applied;
    std::vector<std::unique_ptr<CatView>> views;
    std::vector<CatView*> list;

private:
    static inline MotionHome* _flat = nullptr;
};

}  // namespace fellnest::testing
