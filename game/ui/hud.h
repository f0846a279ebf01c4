// Hud: the heads-up display of the home scene, the 2D layer over the apartment. It shows the
// status card of one cat (portrait, name, character, mood, six need bars), tabs to switch cats,
// the bar of buttons at the top right (coins, room, diary, new cat, furnishing, menu), the
// message log, the hint line and the action bar at the bottom. A running activity switches it
// into prompt mode, where a prompt with the activity's own buttons stands in for the hint and
// the action bar. It hosts the night overlay, the new-cat dialog and the room picker, and it
// raises a request signal for every button, leaving the work to the scene and the activities.
//
// It is a node of the scene ("HUD", a child of the home scene's root) that owns its interface
// root: the host sets the screen size, routes input through handle() before the scene, and
// draws draw_list() over the 3D picture. Every frame it lets the log fade and counts the frame
// rate; an idle frame allocates nothing.
//
// Every text is translated here, except cat names, which never are, and the texts handed in
// by log_message and show_prompt, which the callers translated.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/io/log.h"
#include "engine/platform/events.h"
#include "engine/scene/node.h"
#include "engine/scene/signal.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_root.h"
#include "game/ui/hud_model.h"
#include "game/ui/room_picker.h"
#include "game/ui/theme.h"

namespace fellnest {

class Button;
class CommandBus;
class Diary;
class MainMenu;
class OptionsPanel;
class Flow;
class Grid;
class HudTop;
class ImageView;
class Label;
class Loc;
class NewCatDialog;
class Panel;
class ProgressBar;
class Row;
class SaveManager;
class Settings;
class Story;
class ToggleGroup;
class UiImage;
struct CatData;
struct Command;
struct CommandResult;
struct StoryEntry;

// What the display works with; all of it outlives the display.
struct HudServices {
    const Loc& loc;
    Settings& settings;
    Story& story;
    CommandBus& bus;
    SaveManager& saves;
    const Log& log;
    // The typesetters text is measured with (empty ones measure nothing; the layout still works).
    UiFonts fonts{};
    std::filesystem::path res_dir{};
    bool mobile = false;  // Platform::is_mobile
    // The screen at start, in pixels: it picks the UI scale and the size the icons are read at.
    glm::vec2 screen{1280.0f, 720.0f};
    // Plays an interface sound by name at a volume in dB; may be empty (silence).
    std::function<void(std::string_view name, float volume_db)> play_ui{};
    // The application's version for the main menu ("" for a development build).
    std::string version{};
    // Builds the home scene anew after the frame (a change of language); may be empty.
    std::function<void()> reload_home{};
};

struct PromptButton {
    std::string caption;  // translated by the caller
    std::string action;   // "feed:pour", "play:stop", ...
};

class Hud : public Node {
public:
    static constexpr std::size_t MAX_LOG_LINES = MessageLog::MAX_LINES;
    static constexpr double LOG_SHOW_SECONDS = MessageLog::SHOW_SECONDS;
    static constexpr double NIGHT_FADE_SECONDS = 1.5;
    static constexpr float FRAME_MARGIN = 16.0f;
    static constexpr float TOP_BUTTON_HEIGHT = 44.0f;
    static constexpr float BAR_GAP = 8.0f;
    static constexpr float ACTION_GAP = 10.0f;
    // The captions the top bar can drop to fit: menu, furnishing, new cat, diary.
    static constexpr int COMPACT_STEPS = 4;
    static constexpr float ACTION_BUTTON_HEIGHT = 52.0f;
    static constexpr float PROMPT_BUTTON_HEIGHT = 52.0f;
    static constexpr float TAB_HEIGHT = 34.0f;
    static constexpr float ICON_SIZE = 26.0f;       // icons on buttons
    static constexpr float NEED_ICON_SIZE = 22.0f;
    static constexpr float COIN_ICON_SIZE = 24.0f;
    static constexpr float PORTRAIT_SIZE = 54.0f;
    static constexpr glm::vec2 NEED_BAR_SIZE{150.0f, 12.0f};
    static constexpr float NEED_LABEL_WIDTH = 92.0f;
    static constexpr float LOG_TEXT_WIDTH = 300.0f;
    static constexpr float PROMPT_TEXT_WIDTH = 640.0f;  // the longest line a prompt shows
    static constexpr glm::vec4 NIGHT_COLOR{0.02f, 0.02f, 0.05f, 0.96f};
    static constexpr std::string_view DIARY_STORY = "brumo";
    static constexpr std::string_view DIARY_CAT = "Brumo";
    static constexpr std::string_view UNSEEN_MARK = " •";
    static constexpr std::string_view MORNING_ACTION = "bedtime:morning";

    Hud(std::string_view name, HudServices services);
    ~Hud() override;

    // ---- The host's side ----------------------------------------------------------------------
    UiRoot& ui() { return _ui; }
    // The drawable's size in pixels; the UI scale follows it.
    void set_screen(glm::vec2 pixels);
    // An event before the scene sees it: true when a control used it (then the scene must not).
    bool handle(const Event& event);
    const DrawList& draw_list() { return _ui.draw_list(); }
    // The shared icons (for whoever builds more of the display's screens).
    Icons& icons() { return _icons; }
    std::shared_ptr<const Theme> theme() const { return _theme; }

    // ---- Status card, tabs and buttons --------------------------------------------------------
    // The shown cat becomes `cat`: the portrait is painted and the card refreshed.
    void setup(std::shared_ptr<CatData> cat);
    // The cat tabs anew; shown only with two cats or more.
    void set_cats(std::span<const std::shared_ptr<CatData>> cats);
    // The card from the shown cat (nothing before setup).
    void refresh();
    // "Computer" and "Knabbern" only in the living room, "Verstecken" only in the bedroom.
    void set_room_actions(std::string_view room);
    // "Knabbern" is disabled while snack time runs.
    void set_snacking(bool on);
    // The status card and the log give way to a screen in the scene (the computer's).
    void set_clear_view(bool on);
    void set_coins(std::int64_t coins);

    // ---- Prompts, log and night ---------------------------------------------------------------
    void log_message(std::string_view text);
    void set_prompt_mode(bool active);
    void show_prompt(std::string_view text, std::span<const PromptButton> buttons = {});
    // The night overlay fades in (or out, and then hides). `morning_button` shows "Guten Morgen",
    // which only bedtime's night offers: hide and seek's darkness ends by its own steps.
    void show_night(bool visible, std::string_view title = {}, std::string_view subtitle = {},
                    bool morning_button = false);

    // ---- Menus and panels ---------------------------------------------------------------------
    void open_menu();
    void close_menu();
    bool is_menu_open() const;
    void open_diary();
    void open_new_cat();
    // The room button's caption and the choices its picker offers; closes the picker.
    void set_rooms(std::string_view current_label, std::vector<RoomChoice> choices);
    // The room button's action: opens the picker, or closes it when it is open.
    void toggle_room_picker();
    void open_room_picker();
    // The back key (Escape or the system's back request): closes the topmost panel, leaves the
    // running activity, or opens the menu.
    void back();

    // ---- Signals ------------------------------------------------------------------------------
    Signal<> feeding_requested;
    Signal<std::string_view> play_requested;  // the toy: "feather" or "laser"
    Signal<> computer_requested;
    Signal<> snack_requested;
    Signal<> hide_requested;
    Signal<> bedtime_requested;
    Signal<> furnish_requested;
    Signal<> builder_requested;
    Signal<> shelter_requested;
    Signal<std::string_view> room_requested;  // a room key
    Signal<bool> menu_changed;
    Signal<std::string_view> prompt_action;
    Signal<> back_in_mode;
    Signal<bool> prompt_mode_changed;
    // "Beenden" in the main menu saved the home: the game should end.
    Signal<> quit_requested;

    // ---- State, for the scene and for tests ---------------------------------------------------
    const std::shared_ptr<CatData>& shown_cat() const { return _cat; }
    bool prompt_mode() const { return _prompt_mode; }
    bool clear_view() const { return _clear_view; }
    const MessageLog& message_log() const { return _log; }
    OpenPanels open_panels() const;
    bool night_shown() const;
    float night_opacity() const { return _night_opacity; }
    void set_night_opacity(float opacity);
    const std::vector<RoomChoice>& room_choices() const { return _rooms; }
    bool room_picker_open() const;
    // How many of the top bar's buttons show their icon alone to fit the screen (0 .. COMPACT_STEPS).
    int compact() const { return _compact; }

    // The controls, by what they are.
    struct Parts {
        Control* frame = nullptr;
        HudTop* top = nullptr;
        Panel* card = nullptr;
        Panel* portrait = nullptr;
        Label* initial = nullptr;
        Label* name = nullptr;
        Label* title = nullptr;
        Panel* mood_chip = nullptr;
        Label* mood = nullptr;
        Grid* needs = nullptr;
        std::array<ProgressBar*, 6> bars{};
        Flow* tabs = nullptr;
        Flow* bar = nullptr;
        Label* fps = nullptr;
        Panel* coin_pill = nullptr;
        Label* coins = nullptr;
        Button* room = nullptr;
        Button* diary = nullptr;
        Button* new_cat = nullptr;
        Button* furnish = nullptr;
        Button* menu = nullptr;
        Panel* log = nullptr;
        Label* log_text = nullptr;
        Button* log_toggle = nullptr;
        Label* hint = nullptr;
        Flow* actions = nullptr;
        Button* feeding = nullptr;
        std::array<Button*, ACTIONS.size()> play{};
        Button* computer = nullptr;
        Button* snack = nullptr;
        Button* hide = nullptr;
        Button* bedtime = nullptr;
        Panel* prompt = nullptr;
        Label* prompt_text = nullptr;
        Flow* prompt_buttons = nullptr;
        Panel* night = nullptr;
        Label* night_title = nullptr;
        Label* night_subtitle = nullptr;
        Button* morning = nullptr;
        MainMenu* menu_screen = nullptr;
        OptionsPanel* options = nullptr;
        Diary* diary_screen = nullptr;
        NewCatDialog* new_cat_dialog = nullptr;  // once first opened
        RoomPicker* room_picker = nullptr;
    };
    const Parts& parts() const { return _parts; }
    // The cat each tab stands for, in tab order.
    std::span<const std::shared_ptr<CatData>> tab_cats() const { return _tab_cats; }
    Button& tab(std::size_t index) const;

protected:
    void process(double dt) override;

private:
    std::string t(std::string_view text, std::string_view context = {}) const;
    Button& _button(Control& parent, std::string_view caption, std::string_view icon, float height);
    void _build();
    void _build_card(Control& parent_column);
    void _build_bar(Control& column);
    void _build_log(Control& column);
    void _build_actions(Control& column);
    void _build_prompt(Control& column);
    void _build_menu();
    void _build_night();
    void _build_panels();
    void _paint_portrait();
    void _show_log();
    void _show_mode_buttons();
    void _show_prompt_box();
    void _update_fps(double dt);
    void _failed_command(const Command& command, const CommandResult& result);
    void _new_memory(const StoryEntry& entry);
    void _set_diary_caption();
    void _fit();
    void _set_compact(int dropped);

    HudServices _services;
    std::shared_ptr<Theme> _theme;
    Icons _icons;
    UiRoot _ui;
    Parts _parts;

    std::shared_ptr<CatData> _cat;
    std::vector<std::shared_ptr<CatData>> _tab_cats;
    std::shared_ptr<ToggleGroup> _tab_group;
    std::vector<RoomChoice> _rooms;
    std::string _room_label;
    MessageLog _log;
    std::string _log_scratch;
    std::shared_ptr<const UiImage> _chevron_up;
    std::shared_ptr<const UiImage> _chevron_down;
    std::string _fold_tip;
    std::string _unfold_tip;
    bool _prompt_mode = false;
    bool _clear_view = false;
    bool _diary_unseen = false;
    int _compact = 0;
    bool _fit_dirty = true;
    float _night_opacity = 0.0f;
    std::int64_t _coins = -1;  // none shown yet

    // Frame rate: the frame time smoothed, and the number shown.
    double _frame_time = 0.0;
    int _fps_shown = -1;
    std::string _fps_pattern;

    ScopedConnection _commands;
    ScopedConnection _unlocks;
    ScopedConnection _settings_changed;
};

}  // namespace fellnest
