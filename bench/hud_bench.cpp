// The heads-up display at 1280x720 with a cat on its card, two tabs, the coins, a log line and
// the frame-rate counter: what a frame costs the CPU when nothing changed, when the pointer moves
// over a button and off it, and when everything is laid out again; with and without drawing it
// through GL (Mesa's software renderer under SDL_VIDEODRIVER=offscreen). Also the one-second
// tick's refresh of the card.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "bench/ui_frames.h"
#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_renderer.h"
#include "game/data/cat_data.h"
#include "game/data/home_data.h"
#include "game/services/command_bus.h"
#include "game/services/game_clock.h"
#include "game/services/loc.h"
#include "game/services/save_manager.h"
#include "game/services/settings.h"
#include "game/services/story.h"
#include "game/ui/hud.h"

namespace {

using namespace fellnest;
using bench::Change;
using bench::thread_seconds;

bench::UiGl& gl() { return bench::ui_gl(FELLNEST_BENCH_RES_DIR); }

// The services the display listens to, over a folder of its own that is removed at the end.
struct World {
    std::filesystem::path dir;
    RealFileSystem fs;
    Log log{[](LogLevel, std::string_view) {}};
    GameClock clock{log, [] { return 1767096000.0; }};
    std::unique_ptr<SaveManager> saves;
    SceneTree tree;
    Loc loc{{{"de", "DE"}}};
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Story> story;
    std::unique_ptr<CommandBus> bus;
    Hud* hud = nullptr;

    explicit World(OwnedFonts& fonts) {
        dir = std::filesystem::temp_directory_path() / ("fellnest_hud_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        saves = std::make_unique<SaveManager>(clock, fs, log, dir, [] { return 7u; });
        settings = std::make_unique<Settings>(loc, fs, log, dir, tree.timers(), false);
        story = std::make_unique<Story>(fs, log, clock, *saves, FELLNEST_BENCH_RES_DIR, loc);
        bus = std::make_unique<CommandBus>(*saves, clock);
        loc.load_tables(fs, FELLNEST_BENCH_RES_DIR, log);
        saves->start(true);
        settings->start();
        story->start();
        settings->set_value("show_fps", Value(true));

        HomeData& home = *saves->home();
        auto second = std::make_shared<CatData>(create_family_member("nelka", home.owner_id, clock.now()));
        home.cats.push_back(second);
        HudServices s{loc, *settings, *story, *bus, *saves, log};
        s.fonts = fonts.fonts();
        s.res_dir = FELLNEST_BENCH_RES_DIR;
        hud = &tree.root().add<Hud>("HUD", std::move(s));
        hud->setup(home.cats.front());
        hud->set_cats(home.cats);
        hud->set_coins(home.coins);
        hud->set_rooms(loc.t("Schlafzimmer"), {{"living", loc.t("Wohnzimmer")}, {"kitchen", loc.t("Küche")},
                                               {"bathroom", loc.t("Bad")}});
        // Unfolded, so the line stays for every frame that is measured.
        hud->log_message(format_text(loc.t("Hallo! Das ist %s."), "Brumo"));
        hud->parts().log_toggle->activate();
        for (int i = 0; i < 3; ++i) tree.process(1.0 / 60.0);
    }
    ~World() {
        tree.root().remove_child(*hud);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void run(benchmark::State& state, Change change, bool draw) {
    bench::UiGl& g = gl();
    if (!g.ready(state, draw)) return;
    World w(*g.fonts);
    const UiRect& b = w.hud->parts().feeding->rect();
    const bench::FrameSubject subject{
        [&](const MouseMotionEvent& e) { w.hud->handle(e); },
        [&] { w.hud->ui().invalidate_text(); },
        [&] { w.tree.process(1.0 / 60.0); },
        [&]() -> const DrawList& { return w.hud->draw_list(); },
        {b.x + b.w * 0.5f, b.y + b.h * 0.5f},
        {640.0f, 380.0f},
    };
    bench::run_frames(state, g, subject, change, draw);
}

void BM_HudIdleFrame(benchmark::State& state) { run(state, Change::Nothing, state.range(0) != 0); }
void BM_HudHoverFrame(benchmark::State& state) { run(state, Change::Hover, state.range(0) != 0); }
void BM_HudRelayoutFrame(benchmark::State& state) { run(state, Change::Layout, state.range(0) != 0); }

// The tick's share: the coins and the card from the record (the title and the mood are worked
// out anew), and the frame that follows.
void BM_HudTick(benchmark::State& state) {
    bench::UiGl& g = gl();
    if (!g.fonts) {
        state.SkipWithError(("no fonts: " + g.error).c_str());
        return;
    }
    World w(*g.fonts);
    for (auto _ : state) {
        const double start = thread_seconds();
        w.hud->set_coins(w.saves->home()->coins);
        w.hud->refresh();
        w.tree.process(1.0 / 60.0);
        benchmark::DoNotOptimize(&w.hud->draw_list());
        state.SetIterationTime(thread_seconds() - start);
    }
}

// Argument: drawn through GL (1) or only laid out (0). The time is this thread's CPU time.
BENCHMARK(BM_HudIdleFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudHoverFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudRelayoutFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
