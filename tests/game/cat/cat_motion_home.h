// The real flat for the cat motion tests and benchmark: the home scene (res/scenes/home.json with
// the generated props of the build's resource tree) and the spot table built from it, plus the
// motion's share of a cat view's frame.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/layout/layout.h"
#include "engine/scene/node.h"
#include "game/cat/cat_view.h"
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

}  // namespace fellnest::testing
