// The display's tests: the services it listens to over a temporary folder (a home with Brumo,
// settings, the game's translations and story, the command bus), a scene tree holding the
// display as its node, the game's fonts, and the player's clicks and keys in window pixels.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/platform/events.h"
#include "engine/scene/scene_tree.h"
#include "engine/text/font_files.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/theme.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_fonts.h"
#include "game/data/cat_data.h"
#include "game/data/home_data.h"
#include "game/services/command_bus.h"
#include "game/services/game_clock.h"
#include "game/services/loc.h"
#include "game/services/save_manager.h"
#include "game/services/settings.h"
#include "game/services/story.h"
#include "game/ui/hud.h"
#include "support/temp_dir.h"

namespace fellnest::testing {

inline constexpr double HUD_T0 = 1767096000.0;  // 2025-12-30T12:00:00Z

// The services the display works with. No fonts: the layout measures text as nothing.
struct HudWorld {
    TempDir dir;
    RealFileSystem fs;
    std::vector<std::string> lines;
    Log log{[this](LogLevel level, std::string_view text) { lines.push_back(log_line(level, text)); }};
    double now = HUD_T0;
    GameClock clock{log, [this] { return now; }};
    SaveManager saves{clock, fs, log, dir / "user", [] { return 7u; }};
    SceneTree tree;
    Loc loc{{{"de", "DE"}}};
    Settings settings{loc, fs, log, dir / "user", tree.timers(), false};
    Story story{fs, log, clock, saves, FELLNEST_RES_SOURCE, loc};
    CommandBus bus{saves, clock};
    // The interface sounds the display asked for, as "name dB".
    std::vector<std::string> sounds;

    HudWorld() {
        std::filesystem::create_directories(dir / "user");
        loc.load_tables(fs, FELLNEST_RES_SOURCE, log);
        saves.start(true);
        settings.start();
        story.start();
    }

    HudServices services(UiFonts fonts, glm::vec2 screen = {1280.0f, 720.0f}, bool mobile = false) {
        HudServices s{loc, settings, story, bus, saves, log};
        s.fonts = fonts;
        s.res_dir = FELLNEST_TEST_RES_DIR;
        s.mobile = mobile;
        s.screen = screen;
        s.play_ui = [this](std::string_view name, float db) {
            sounds.push_back(std::string(name) + " " + std::to_string(static_cast<int>(db)));
        };
        return s;
    }
    HomeData& home() { return *saves.home(); }
    std::shared_ptr<CatData> brumo() { return home().get_cat("brumo"); }
    // A second cat in the home.
    std::shared_ptr<CatData> add_cat(std::string_view id, std::string_view name) {
        auto cat = std::make_shared<CatData>(create_family_member("nelka", home().owner_id, now));
        cat->id = std::string(id);
        cat->name = std::string(name);
        home().cats.push_back(cat);
        return cat;
    }
    void english() { loc.set_locale("en"); }
};

inline bool hud_fonts_installed() {
    return std::filesystem::exists(std::filesystem::path(FELLNEST_TEST_RES_DIR) / FONT_REGULAR) &&
           std::filesystem::exists(std::filesystem::path(FELLNEST_TEST_RES_DIR) / FONT_BOLD);
}

// A display in the tree, on the game's fonts.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!hud_fonts_installed()) GTEST_SKIP() << "fonts missing in " << FELLNEST_TEST_RES_DIR << "/fonts";
        std::string error;
        fonts = OwnedFonts::load(FELLNEST_TEST_RES_DIR, error);
        ASSERT_TRUE(fonts) << error;
        world = std::make_unique<HudWorld>();
    }
    void TearDown() override {
        if (world && hud != nullptr) world->tree.root().remove_child(*hud);
        hud = nullptr;
        world.reset();
        fonts.reset();
    }

    // Builds the display at `screen` pixels, in German unless the world was switched.
    Hud& make(glm::vec2 screen = {1280.0f, 720.0f}, bool mobile = false) {
        if (hud != nullptr) world->tree.root().remove_child(*hud);
        hud = &world->tree.root().add<Hud>("HUD", world->services(fonts->fonts(), screen, mobile));
        frame(0.0);
        return *hud;
    }
    // One frame of the tree (the display's node, timers, tweens).
    void frame(double dt = 1.0 / 60.0) { world->tree.process(dt); }
    void frames(double seconds, double dt = 1.0 / 60.0) {
        for (double t = 0.0; t < seconds - 1e-9; t += dt) frame(dt);
    }

    float scale() const { return hud->ui().scale(); }
    glm::vec2 centre(const Control& c) const {
        const UiRect& r = c.rect();
        return glm::vec2(r.x + r.w * 0.5f, r.y + r.h * 0.5f) * scale();
    }
    // Press and release at window pixels; whether the display used both.
    bool click_at(glm::vec2 p) {
        MouseMotionEvent m;
        m.x = p.x;
        m.y = p.y;
        hud->handle(m);
        MouseButtonEvent e;
        e.button = 1;
        e.pressed = true;
        e.x = p.x;
        e.y = p.y;
        const bool a = hud->handle(e);
        e.pressed = false;
        const bool b = hud->handle(e);
        return a && b;
    }
    bool click(const Control& c) { return click_at(centre(c)); }
    bool key(Key k) {
        KeyEvent e;
        e.key = k;
        e.pressed = true;
        const bool used = hud->handle(e);
        e.pressed = false;
        hud->handle(e);
        return used;
    }
    // Whether the control and everything above it shows.
    static bool shows(const Control* c) { return c != nullptr && c->visible_in_tree(); }
    // The fill drawn inside a need bar (its part that is filled), from the frame's draw list.
    glm::vec4 bar_fill(const Control& bar) {
        const UiRect r = bar.rect().scaled(scale());
        const glm::vec4 track = hud->theme()->box_or("", "ProgressBar", "background").fill;
        for (const DrawCmd& cmd : hud->draw_list().commands()) {
            const UiRect& b = cmd.rect;
            const bool inside = b.x >= r.x - 0.5f && b.y >= r.y - 0.5f && b.right() <= r.right() + 0.5f &&
                                b.bottom() <= r.bottom() + 0.5f;
            if (cmd.kind == DrawKind::Box && inside && cmd.style.fill != track) return cmd.style.fill;
        }
        return glm::vec4(0.0f);
    }
    static std::vector<std::string> captions(const Control& row) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < row.child_count(); ++i) {
            if (auto* b = dynamic_cast<const Button*>(&row.child(i)); b != nullptr && b->visible()) out.push_back(b->caption());
        }
        return out;
    }

    std::unique_ptr<OwnedFonts> fonts;
    std::unique_ptr<HudWorld> world;
    Hud* hud = nullptr;
};

}  // namespace fellnest::testing
