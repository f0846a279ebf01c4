// The services as the program wires them into the loop: what the player's last actions save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_services.h"
#include "app/main_loop.h"
#include "engine/io/json.h"
#include "engine/platform/null_platform.h"

namespace fellnest {
namespace {

namespace fs = std::filesystem;

std::int64_t saved_coins(const fs::path& dir) {
    std::ifstream in(dir / "home.json", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::optional<Value> save = parse_json(ss.str());
    if (!save || save->find("home") == nullptr) return -1;
    return int_at(*save->find("home"), "coins", -1);
}

struct GameRun {
    fs::path dir;
    Options options;
    Log log{[](LogLevel, std::string_view) {}};
    std::unique_ptr<GameServices> services;
    NullPlatform* platform = nullptr;
    std::unique_ptr<MainLoop> loop;

    explicit GameRun(const std::string& name, std::string lang = "") {
        dir = fs::path(::testing::TempDir()) / ("fellnest_services_" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        options.headless = true;
        options.debug_options = true;
        options.fixed_dt = 0.1;
        options.quit_after = 5.0;
        if (!lang.empty()) options.debug_args["lang"] = lang;
        // The real resource tree, so the translation table is the one the game ships.
        const fs::path res = FELLNEST_RES_SOURCE;
        auto p = std::make_unique<NullPlatform>();
        platform = p.get();
        loop = std::make_unique<MainLoop>(std::move(p), std::make_unique<NullRenderer>(), options, log);
        services = std::make_unique<GameServices>(options, std::vector<std::string>{}, log,
                                                  ServicePaths{res, dir}, *platform);
        services->start();
        services->wire(*loop);
    }
};

TEST(GameServices, FirstStartSavesAtOnce) {
    GameRun run("first");
    EXPECT_EQ(saved_coins(run.dir), 60);
    ASSERT_NE(run.services->saves().home(), nullptr);
    EXPECT_EQ(run.services->saves().home()->cats.at(0)->id, "brumo");
}

// The player changed something and then closed the window or sent the app away: the change is
// on disk before the process can be ended.
TEST(GameServices, CloseAndPauseSaveAtOnce) {
    struct Case {
        const char* name;
        Event event;
    };
    const Case cases[] = {{"close", CloseRequested{}}, {"pause", AppPaused{}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run(c.name);
        run.services->saves().home()->coins = 123;
        run.platform->push_event(c.event);
        run.platform->push_event(AppResumed{});  // no effect after a close; frames go on after a pause
        // Stop right after the event, long before the 30 s autosave could have saved.
        run.services->tree().create_timer(0.15, [&] { run.loop->request_quit(); });
        run.loop->run();
        EXPECT_EQ(saved_coins(run.dir), 123);
    }
}

TEST(GameServices, AutosaveWritesAChangeWithinThirtySeconds) {
    GameRun run("autosave");
    run.options.quit_after = 31.0;
    run.loop = std::make_unique<MainLoop>(std::make_unique<NullPlatform>(),
                                          std::make_unique<NullRenderer>(), run.options, run.log);
    run.services->wire(*run.loop);
    run.services->saves().home()->coins = 77;
    run.services->tree().create_timer(29.5, [&] { EXPECT_EQ(saved_coins(run.dir), 60); });
    run.loop->run();
    EXPECT_EQ(saved_coins(run.dir), 77);
}

TEST(GameServices, LangOptionStartsInEnglish) {
    struct Case {
        const char* lang;
        const char* title;
    };
    const Case cases[] = {{"en", "Velcro cat · Cuddle cat"}, {"de", "Klette · Schmusekater"}};
    for (const Case& c : cases) {
        GameRun run(std::string("lang_") + c.lang, c.lang);
        EXPECT_EQ(run.services->loc().language(), c.lang);
        const CatData& brumo = *run.services->saves().home()->cats.at(0);
        EXPECT_EQ(Personality::title(brumo, run.services->loc().translator()), c.title);
    }
}

TEST(GameServices, F2MovesTheClockAndThenNothingIsSaved) {
    GameRun run("f2");
    run.platform->push_event(KeyEvent{Key::F2, true, true, 0});  // a key repeat does nothing
    run.platform->push_event(KeyEvent{Key::F2, true, false, 0});
    run.services->saves().home()->coins = 99;
    run.platform->push_event(CloseRequested{});
    run.loop->run();
    EXPECT_DOUBLE_EQ(run.services->clock().offset_seconds(), 3600.0);
    run.services->shut_down();
    EXPECT_EQ(saved_coins(run.dir), 60);
}

}  // namespace
}  // namespace fellnest
