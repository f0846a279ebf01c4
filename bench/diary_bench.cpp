// The diary opened on a story of 20 entries, half of them found, at 1280x720: the page's model
// alone, the whole rebuild a player waits for (entries read, controls made again, laid out and
// turned into a draw list), and a frame of the open diary when nothing changed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_root.h"
#include "game/services/game_clock.h"
#include "game/services/loc.h"
#include "game/services/save_manager.h"
#include "game/services/story.h"
#include "game/ui/diary.h"
#include "game/ui/diary_page.h"
#include "game/ui/theme.h"

namespace {

using namespace fellnest;

constexpr int ENTRIES = 20;
constexpr double T0 = 1767096000.0;

std::string story_json() {
    // Texts of about the length the shipped story has.
    const std::string text =
        "Heute war ein besonderer Tag. Du hast dich zu mir gesetzt, ganz ruhig, und ich habe mich "
        "getraut, näher zu kommen. Das merke ich mir, und beim nächsten Mal bleibe ich länger.";
    // Appended piece by piece: GCC 12 at -O3 sees a false overlap in chains of operator+.
    std::string json = R"({"entries": [)";
    for (int i = 0; i < ENTRIES; ++i) {
        const std::string n = std::to_string(i);
        if (i > 0) json += ',';
        json.append(R"({"id": "e)").append(n);
        json.append(R"(", "trigger": "t)").append(n);
        json.append(R"(", "title": "Erinnerung )").append(n);
        json.append(R"(", "text": ")").append(text);
        json.append(R"(", "hint": "Vielleicht, wenn ihr zusammen spielt?"})");
    }
    json += "]}";
    return json;
}

// A story on disk, a home that found every other entry, the fonts and a root with the diary.
struct World {
    std::filesystem::path dir;
    RealFileSystem fs;
    Log log{[](LogLevel, std::string_view) {}};
    GameClock clock{log, [] { return T0; }};
    std::unique_ptr<SaveManager> saves;
    Loc loc;
    std::unique_ptr<Story> story;
    std::unique_ptr<OwnedFonts> fonts;
    std::unique_ptr<UiRoot> root;
    Diary* diary = nullptr;
    std::string error;

    World() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fellnest-diary-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            error = "no temporary folder";
            return;
        }
        dir = pattern;
        std::filesystem::create_directories(dir / "data" / "story");
        std::ofstream(dir / "data" / "story" / "brumo.json") << story_json();
        saves = std::make_unique<SaveManager>(clock, fs, log, dir / "user");
        saves->start(true);
        story = std::make_unique<Story>(fs, log, clock, *saves, dir, loc);
        story->start();
        for (int i = 0; i < ENTRIES; i += 2) {
            std::string event = "t";
            event += std::to_string(i);
            story->trigger(event, saves->home()->get_cat("brumo").get());
        }
        fonts = OwnedFonts::load(FELLNEST_BENCH_RES_DIR, error);
        if (!fonts) return;
        root = std::make_unique<UiRoot>(fonts->fonts(), make_theme());
        root->set_viewport({1280.0f, 720.0f});
        diary = &root->content().add<Diary>(loc, *story);
        root->update(0.0f);
    }
    ~World() {
        root.reset();
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

World& world() {
    static World w;
    return w;
}

bool ready(benchmark::State& state) {
    if (world().diary != nullptr) return true;
    state.SkipWithError(("no diary: " + world().error).c_str());
    return false;
}

void BM_DiaryPageModel(benchmark::State& state) {
    if (!ready(state)) return;
    DiaryPage page;
    const auto fixed = [](double) { return 3600L; };
    for (auto _ : state) {
        fill_diary_page(page, world().story->entries("brumo"), "Brumo", world().loc, fixed);
        benchmark::DoNotOptimize(page.items.data());
    }
}
BENCHMARK(BM_DiaryPageModel)->Unit(benchmark::kMicrosecond);

void BM_DiaryOpen20(benchmark::State& state) {
    if (!ready(state)) return;
    World& w = world();
    for (auto _ : state) {
        w.diary->open("brumo", "Brumo");
        w.root->update(0.0f);
        benchmark::DoNotOptimize(w.root->draw_list().commands().data());
    }
}
BENCHMARK(BM_DiaryOpen20)->Unit(benchmark::kMillisecond);

void BM_DiaryIdleFrame(benchmark::State& state) {
    if (!ready(state)) return;
    World& w = world();
    w.diary->open("brumo", "Brumo");
    w.root->update(0.0f);
    w.root->draw_list();
    for (auto _ : state) {
        w.root->update(1.0f / 60.0f);
        benchmark::DoNotOptimize(&w.root->draw_list());
    }
}
BENCHMARK(BM_DiaryIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
