// A world for cat views to live in, for the behaviour tests: the services a cat reaches (clock,
// save store with a fresh home, story, command bus) with what passed through them written down,
// optionally the real flat, and views for any records that step each frame as the scene would.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"
#include "game/data/home_data.h"
#include "game/services/command_bus.h"
#include "game/services/game_clock.h"
#include "game/services/loc.h"
#include "game/services/save_manager.h"
#include "game/services/story.h"
#include "support/temp_dir.h"
#include "tests/game/cat/cat_motion_home.h"

namespace fellnest::testing {

inline constexpr float FRAME = 1.0f / 60.0f;

struct CatWorld {
    TempDir dir;
    std::vector<std::string> lines;
    Log log{[this](LogLevel, std::string_view text) { lines.emplace_back(text); }};
    double now = 1.75e9;
    GameClock clock{log, [this] { return now; }};
    RealFileSystem fs;
    SaveManager saves{clock, fs, log, dir.path()};
    Loc loc;
    Story story{fs, log, clock, saves, FELLNEST_RES_SOURCE, loc};
    CommandBus bus{saves, clock};
    // The flat this world's cats live in: none, the one every world of the program shares
    // (read once, as it takes a while), or one of its own to change.
    enum class Flat { None, Shared, Own };
    MotionHome* flat = nullptr;
    std::unique_ptr<MotionHome> own_flat;
    std::vector<std::unique_ptr<CatView>> owned;
    std::vector<CatView*> views;
    // "type cat_id" of every command applied, and the trigger of every story entry unlocked.
    std::vector<std::string> commands;
    std::vector<std::string> unlocked;
    ScopedConnection applied;
    ScopedConnection unlocks;

    // With the real flat the cats walk its floor grid and reach its spots; without it every
    // spot is the origin and every walk is straight.
    explicit CatWorld(Flat which = Flat::Shared) {
        saves.start(true);  // a fresh home with Brumo, never saved
        story.start();
        if (which == Flat::Own) {
            own_flat = load_motion_home(FELLNEST_RES_DIR);
            flat = own_flat.get();
        } else if (which == Flat::Shared) {
            static const std::unique_ptr<MotionHome> shared = load_motion_home(FELLNEST_RES_DIR);
            flat = shared.get();
        }
        applied = bus.command_applied.connect([this](const Command& c, const CommandResult&) {
            commands.push_back(c.type + " " + c.cat_id);
        });
        unlocks = story.entry_unlocked.connect([this](const StoryEntry& e) { unlocked.push_back(e.trigger); });
    }

    SpotTable* spots() { return flat ? &flat->table : nullptr; }
    glm::vec3 spot(std::string_view key) const { return flat ? flat->table.point(key) : glm::vec3(0.0f); }
    HomeData& home() { return *saves.home(); }
    CatData& brumo() { return *home().cats.at(0); }

    // A family cat joins the home, so commands reach it.
    CatData& add_family(std::string_view id) {
        home().cats.push_back(std::make_shared<CatData>(create_family_member(id, home().owner_id, now)));
        return *home().cats.back();
    }

    CatView& add_view(CatData& cat, const glm::vec3& at, std::uint64_t seed = 1) {
        auto& view = *owned.emplace_back(std::make_unique<CatView>(cat.id));
        view._spots = spots();
        view._bus = &bus;
        view._story = &story;
        view._views = &views;
        view.rng = Rng(seed);
        view.set_position(at);
        view.setup(cat);
        views.push_back(&view);
        return view;
    }

    void frame(float delta = FRAME) {
        for (CatView* view : views) view->_live(delta);
    }
    // Frames until `done` holds or `seconds` have passed; whether it held.
    template <class Done>
    bool run_until(Done done, float seconds, float delta = FRAME) {
        for (float t = 0.0f; t < seconds; t += delta) {
            if (done()) return true;
            frame(delta);
        }
        return done();
    }
    void run(float seconds, float delta = FRAME) {
        run_until([] { return false; }, seconds, delta);
    }

    bool sent(std::string_view command) const {
        for (const std::string& c : commands) {
            if (c.starts_with(command)) return true;
        }
        return false;
    }
    bool did_unlock(std::string_view trigger) const {
        for (const std::string& u : unlocked) {
            if (u == trigger) return true;
        }
        return false;
    }
};

}  // namespace fellnest::testing
