// The menus' tests: the services they talk to over a temporary folder (a home, settings, the
// translation table of the source tree, a story of twelve entries written for the test), the
// game's fonts and theme on an interface root, and ways to find controls by what they show.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/scene/timers.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_root.h"
#include "game/services/game_clock.h"
#include "game/services/loc.h"
#include "game/services/save_manager.h"
#include "game/services/settings.h"
#include "game/services/story.h"
#include "game/ui/theme.h"
#include "support/temp_dir.h"
#include "ui_fixture.h"

namespace fellnest::testing {

inline constexpr double T0 = 1767096000.0;  // 2025-12-30T12:00:00Z

// Twelve entries on twelve triggers; every third has no hint.
inline std::string twelve_entry_story() {
    std::string json = R"({"entries": [)";
    for (int i = 0; i < 12; ++i) {
        if (i > 0) json += ",";
        const std::string n = std::to_string(i);
        json += R"({"id": "e)" + n + R"(", "trigger": ")" + std::string(STORY_EVENTS[i + 1]) +
                R"(", "title": "Titel )" + n + R"(", "text": "Text )" + n + R"(", "hint": ")" +
                (i % 3 == 2 ? std::string() : "Hinweis " + n) + R"("})";
    }
    return json + "]}";
}

// The services, without fonts.
struct MenusWorld {
    TempDir dir;
    RealFileSystem fs;
    std::vector<std::string> lines;
    Log log{[this](LogLevel level, std::string_view text) { lines.push_back(log_line(level, text)); }};
    double now = T0;
    GameClock clock{log, [this] { return now; }};
    SaveManager saves{clock, fs, log, dir / "user", [] { return 7u; }};
    Timers timers;
    Loc loc{{{"de", "DE"}}};
    Settings settings{loc, fs, log, dir / "user", timers, false};
    std::unique_ptr<Story> story;

    // `saving` starts the save store for real (home.json is written at once); otherwise as a
    // script run that never writes.
    explicit MenusWorld(bool saving = false) {
        std::filesystem::create_directories(dir / "user");
        loc.load_tables(fs, FELLNEST_RES_SOURCE, log);
        saves.start(!saving);
        settings.start();
        const std::filesystem::path story_dir = dir / "res" / "data" / "story";
        std::filesystem::create_directories(story_dir);
        std::ofstream(story_dir / "brumo.json") << twelve_entry_story();
        story = std::make_unique<Story>(fs, log, clock, saves, dir / "res", loc);
        story->start();
    }

    CatData& brumo() { return *saves.home()->get_cat("brumo"); }
    // Unlocks entry `index` of the test story at Unix time `t`.
    void unlock(int index, double t) {
        now = t;
        story->trigger(STORY_EVENTS[static_cast<std::size_t>(index) + 1], &brumo());
    }
    void english() { loc.set_locale("en"); }
};

// The services and an interface root over the game's fonts and theme.
class MenusTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        if (IsSkipped()) return;
        root->set_theme(make_theme());
        root->set_viewport({1280.0f, 720.0f});
    }

    // The first shown button below `from` whose caption is `caption`, or nullptr.
    static Button* find_button(Control& from, std::string_view caption) {
        if (auto* b = dynamic_cast<Button*>(&from); b != nullptr && b->caption() == caption) return b;
        for (std::size_t i = 0; i < from.child_count(); ++i)
            if (Button* found = find_button(from.child(i), caption)) return found;
        return nullptr;
    }
    // The texts of every label below `from` that is shown, in tree order.
    static void shown_texts(Control& from, std::vector<std::string>& out) {
        if (!from.visible()) return;
        if (auto* l = dynamic_cast<Label*>(&from)) out.push_back(l->text());
        for (std::size_t i = 0; i < from.child_count(); ++i) shown_texts(from.child(i), out);
    }
    static std::vector<std::string> shown_texts(Control& from) {
        std::vector<std::string> out;
        shown_texts(from, out);
        return out;
    }
    // Every shown control below `from` whose rectangle leaves `screen` (logical pixels).
    static void outside(Control& from, const UiRect& screen, std::vector<const Control*>& out) {
        if (!from.visible()) return;
        const UiRect& r = from.rect();
        if (!r.empty() && (r.x < screen.x - 0.5f || r.y < screen.y - 0.5f || r.right() > screen.right() + 0.5f ||
                           r.bottom() > screen.bottom() + 0.5f))
            out.push_back(&from);
        if (from.clips_children()) return;  // what a scroll area hides is not cut off
        for (std::size_t i = 0; i < from.child_count(); ++i) outside(from.child(i), screen, out);
    }
    static std::string describe(const std::vector<const Control*>& controls) {
        std::string out;
        for (const Control* c : controls) {
            const UiRect& r = c->rect();
            out += std::string(c->kind()) + " {" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
                   std::to_string(r.w) + ", " + std::to_string(r.h) + "} ";
        }
        return out;
    }
    bool click_on(const Control& c) {
        const glm::vec2 p = centre_of(c, root->scale());
        return click(p.x, p.y);
    }
};

}  // namespace fellnest::testing
