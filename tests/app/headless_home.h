// The home scene as the program wires it, run headless for a test: its own user folder under the
// test's scratch folder, the loop on the null platform and renderer, the services started and
// wired, the scene started. Frames run only inside run_for.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_services.h"
#include "app/home_scene.h"
#include "app/main_loop.h"
#include "engine/platform/null_platform.h"

namespace fellnest {

struct HeadlessHome {
    std::filesystem::path dir;
    Options options;
    std::vector<std::string> errors;  // what the run logged, by level
    std::vector<std::string> warnings;
    Log log{[this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    }};
    NullPlatform* platform = nullptr;
    std::unique_ptr<MainLoop> loop;
    std::unique_ptr<GameServices> services;
    std::unique_ptr<HomeScene> home;

    // `name` names the user folder; `args` are start options besides the headless run's own,
    // whose frames last `dt` seconds of game time.
    HeadlessHome(const std::string& name, const std::filesystem::path& res, std::vector<std::string> args = {},
                 double dt = 0.1) {
        dir = std::filesystem::path(::testing::TempDir()) / ("fellnest_" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        args.push_back("--headless");
        args.push_back("--fixed-dt=" + std::to_string(dt));
        options = parse_options(args, true).options;
        auto p = std::make_unique<NullPlatform>();
        platform = p.get();
        loop = std::make_unique<MainLoop>(std::move(p), std::make_unique<NullRenderer>(), options, log);
        services = std::make_unique<GameServices>(options, std::vector<std::string>{}, log,
                                                  ServicePaths{res, dir}, *platform);
        services->start();
        services->wire(*loop);
        home = std::make_unique<HomeScene>(*services, *loop);
        home->start();
    }

    void run_for(double seconds) {
        services->tree().create_timer(seconds, [this] { loop->request_quit(); });
        loop->run();
    }
};

}  // namespace fellnest
