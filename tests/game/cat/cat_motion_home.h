// The real flat for the cat motion tests and benchmark: the home scene (res/scenes/home.json with
// the generated props of the build's resource tree) and the spot table built from it, the
// motion's share of a cat view's frame, and six cats touring the flat.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/layout/layout.h"
#include "engine/scene/node.h"
#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"
#include "game/home/spot_table.h"

namespace fellnest::testing {

struct MotionHome {
    std::unique_ptr<Node> root;
    SpotTable table;
    std::string messages;
};

// `res` is the build's resource tree. The root is null when the scene could not be read.
inline std::unique_ptr<MotionHome> load_motion_home(const std::filesystem::path& res) {
    auto home = std::make_unique<MotionHome>();
    RealFileSystem fs;
    Log log{[&home](LogLevel level, std::string_view text) { home->messages += log_line(level, text) + "\n"; }};
    // The game's classes do not matter to the table: plain nodes stand in for them.
    LayoutClasses classes;
    for (const char* name : {"Main", "CardboardBox", "LitterBox", "ToiletPaper"}) classes.add<Node>(name);
    LayoutResult r = load_layout_file("scenes/home.json", LayoutContext{fs, res, log, &classes});
    home->root = std::move(r.root);
    if (home->root && home->root->get_node("Room")) home->table.rebuild(*home->root, "bedroom");
    return home;
}

// What a cat view's frame does for its motion: walk or fly in the walking states, then the
// bookkeeping.
inline void motion_frame(CatView& view, float delta) {
    if (view._state == CatState::WALK) {
        view.motion.follow_route(delta);
    } else if (view._state == CatState::JUMP) {
        view.motion.jump_step(delta);
    }
    view.motion.update(delta);
}

// Six cats touring the flat, each from stop to stop in its own order: up the cat tree, onto the
// sofa, the sill, the counter, the washer and the shower, into the box, down and across the
// rooms again. A cat sets off for its next stop the moment it arrives; the last one runs.
class CatTour {
public:
    static constexpr std::size_t CATS = 6;
    static constexpr std::array<std::string_view, 10> STOPS = {
        "tree_top", "sofa", "bowl_water_front", "sill", "counter_top",
        "bath_floor", "shower_top", "box", "bed", "desk_top",
    };

    explicit CatTour(SpotTable& table) : _table(table) {
        for (std::size_t i = 0; i < CATS; ++i) {
            _data[i].personality.active = 0.2 + 0.12 * static_cast<double>(i);
            auto& view = *(_views[i] = std::make_unique<CatView>());
            view.setup(_data[i]);
            view._spots = &table;
            view.set_position(table.point(STOPS[i]));
            if (i + 1 == CATS) view._zoomies = 1e9f;
            _next[i] = i + 1;
            view.arrive_hook = [this, i](CatView& v) {
                ++_arrivals[i];
                _go_on(v, i);
            };
            _go_on(view, i);
        }
    }
    CatTour(const CatTour&) = delete;
    CatTour& operator=(const CatTour&) = delete;

    void frame(float delta) {
        for (auto& view : _views) motion_frame(*view, delta);
    }
    CatView& view(std::size_t i) { return *_views[i]; }
    // Arrivals of the cat that has arrived least often.
    int fewest_arrivals() const {
        int fewest = _arrivals[0];
        for (int a : _arrivals) fewest = a < fewest ? a : fewest;
        return fewest;
    }

private:
    void _go_on(CatView& view, std::size_t i) {
        view.walk_to(_table.point(STOPS[_next[i] % STOPS.size()]), CatState::SIT, 0.0f, "*schaut sich um*");
        ++_next[i];
    }

    SpotTable& _table;
    std::array<CatData, CATS> _data;
    std::array<std::unique_ptr<CatView>, CATS> _views;
    std::array<std::size_t, CATS> _next{};
    std::array<int, CATS> _arrivals{};
};

}  // namespace fellnest::testing
