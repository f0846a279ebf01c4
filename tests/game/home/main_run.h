// Main on a flat built in code, with the services it is made with on a fresh home with Brumo
// that is never saved, in a scene tree the test drives frame by frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"
#include "engine/scene/scene_tree.h"
#include "game/home/main.h"
#include "game/services/command_bus.h"
#include "game/services/game_clock.h"
#include "game/services/loc.h"
#include "game/services/save_manager.h"
#include "game/services/settings.h"
#include "game/services/story.h"
#include "support/temp_dir.h"

namespace fellnest {

// The few nodes of the flat the cats need: the bedroom's camera and the cats' group.
inline void build_cats_flat(Node& root) {
    auto& cam = root.add<Camera3D>("Camera");
    cam.fov = 32.0f;
    cam.current = true;
    cam.set_position({0.0f, 1.5f, 3.2f});
    root.add<WorldEnvironment>("Environment");
    root.add<Node>("Cats");
}

struct MainRun {
    testing::TempDir dir;
    std::vector<std::string> lines;  // everything logged
    Log log{[this](LogLevel, std::string_view text) { lines.emplace_back(text); }};
    double now = 1.75e9;
    GameClock clock{log, [this] { return now; }};
    RealFileSystem fs;
    SaveManager saves{clock, fs, log, dir.path()};
    Loc loc;
    SceneTree tree;
    std::unique_ptr<Settings> settings;
    Story story{fs, log, clock, saves, FELLNEST_RES_SOURCE, loc};
    CommandBus bus{saves, clock};
    Main* main = nullptr;

    // `build_flat` adds the nodes of the flat a test needs under Main.
    explicit MainRun(std::function<void(Node&)> build_flat, bool mobile = false)
        : _build_flat(std::move(build_flat)), _mobile(mobile) {
        settings = std::make_unique<Settings>(loc, fs, log, dir.path(), tree.timers(), mobile);
        saves.start(true);
        story.start();
    }

    // The scene enters at the end of the first frame and starts up. Cats get bodies only with
    // `models`.
    Main& start(MainArgs args = {}, std::uint32_t seed = 7u, CatModels* models = nullptr,
                CatClips* clips = nullptr) {
        tree.change_scene([this, args, seed, models, clips] {
            HomeServices services{clock, saves, loc, *settings, story, bus, log, _mobile, models, clips};
            auto m = std::make_unique<Main>("Home", services, args, seed);
            _build_flat(*m);
            main = m.get();
            return m;
        });
        tree.process(0.0);
        return *main;
    }

    void run(double seconds, double step) {
        for (double t = 0.0; t < seconds - 1e-9; t += step) tree.process(step);
    }

private:
    std::function<void(Node&)> _build_flat;
    bool _mobile = false;
};

}  // namespace fellnest
