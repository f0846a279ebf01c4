// MainMenu: the full-screen menu shown at start and whenever the player opens it: the game's
// title over a dark band along the left edge, the ways into the game, the credits and quitting.
//
// It only raises requests; the display that hosts it opens the diary, the options, the new-cat
// dialog and furnish mode, and closes the menu. "Beenden" (not on phones, whose systems end apps
// themselves) saves the home at once and then asks the host to quit.
//
// On a short screen the column gets tighter (smaller title, lower buttons, less space) until it
// fits, so no button is ever cut off.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "base/translatable.h"
#include "engine/scene/signal.h"
#include "engine/ui/control.h"

namespace fellnest {

class Button;
class Column;
class CreditsPanel;
class Label;
class Loc;
class MarginBox;
class Panel;
class SaveManager;

struct MainMenuContext {
    const Loc& loc;
    // Saved by "Beenden"; may be null (nothing to save).
    SaveManager* saves = nullptr;
    // Platform::is_mobile: no "Beenden".
    bool mobile = false;
    // The application's version; "" shows "Entwicklungsversion".
    std::string version;
};

class MainMenu : public Control {
public:
    static constexpr std::string_view GAME_TITLE = "Fellnest";  // never translated
    static constexpr std::string_view SUBTITLE = tr_noop("Ein gemütliches Katzenspiel");
    static constexpr glm::vec4 BAND_COLOR{0.07f, 0.05f, 0.04f, 0.72f};
    static constexpr glm::vec4 TITLE_COLOR{1.0f, 0.93f, 0.78f, 1.0f};
    static constexpr float BAND_WIDTH = 440.0f;
    // Narrower screens (phones held upright) get the band over their whole width rather than a
    // sliver of the room beside it.
    static constexpr float NARROW_SCREEN = 620.0f;

    // The version line's text for a version setting.
    static std::string version_text(std::string_view version, const Loc& loc);

    // The references in `context` must outlive the menu.
    explicit MainMenu(MainMenuContext context);
    ~MainMenu() override;
    const char* kind() const override { return "MainMenu"; }

    // The back key: closes the credits and returns true when they were open; false otherwise
    // (the host then closes the menu).
    bool handle_back();
    void show_credits();
    bool credits_open() const;

    // The buttons top to bottom, for the host and tests.
    const std::vector<Button*>& buttons() const { return _buttons; }
    Button* quit_button() const { return _quit; }
    CreditsPanel& credits() { return *_credits; }
    Label& version_label() { return *_version; }
    const Panel& band() const { return *_band; }
    // How much the column was tightened to fit the screen: 0 (not at all) .. TIGHTEST.
    int fit_level() const { return _level; }
    static constexpr int TIGHTEST = 2;

    Signal<> resume_requested;
    Signal<> diary_requested;
    Signal<> new_cat_requested;
    Signal<> furnish_requested;
    Signal<> settings_requested;
    // After "Beenden" saved the home: the host ends the game.
    Signal<> quit_requested;

protected:
    void arrange() override;

private:
    Button& _add_button(std::string_view caption, Signal<>* request);
    void _apply_level(int level);
    void _quit_pressed();

    MainMenuContext _ctx;
    Panel* _band = nullptr;
    MarginBox* _margins = nullptr;
    Column* _column = nullptr;
    Label* _title = nullptr;
    Label* _subtitle = nullptr;
    Control* _spacer = nullptr;
    Label* _version = nullptr;
    std::vector<Button*> _buttons;
    Button* _quit = nullptr;
    CreditsPanel* _credits = nullptr;
    int _level = -1;
    float _fitted_height = -1.0f;
};

}  // namespace fellnest
