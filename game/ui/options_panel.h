// OptionsPanel: the settings card opened from the main menu: language, graphics quality, frame
// rate, master and music volume, vibration and the frame-rate counter. Every change goes through
// Settings::set_value at once (Settings writes its file a moment later, together with whatever
// else changed meanwhile); the counter on the display follows Settings::changed.
//
// Choosing the other language saves the home, marks the next start of the home scene as one
// without the start menu and asks the host to reload the scene (after the frame), so that every
// text is built again in the new language.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/signal.h"
#include "engine/ui/control.h"

namespace fellnest {

class Button;
class CheckBox;
class Loc;
class OptionList;
class SaveManager;
class ScreenCard;
class Settings;
class Slider;

struct OptionsContext {
    Settings& settings;
    const Loc& loc;
    // Saved before the language changes; may be null.
    SaveManager* saves = nullptr;
    // Reloads the home scene once the current frame is over (SceneTree::reload_scene).
    std::function<void()> reload_home;
};

class OptionsPanel : public Control {
public:
    static constexpr float CHOICE_HEIGHT = 48.0f;
    static constexpr float LABEL_WIDTH = 130.0f;
    static constexpr float VOLUME_STEP = 0.05f;

    // The entries of each choice, in the order Settings offers the values.
    static std::vector<std::string> language_choices();  // never translated
    static std::vector<std::string> quality_choices(const Loc& loc);
    static std::vector<std::string> fps_choices(const Loc& loc);
    static std::string fps_choice(int fps, const Loc& loc);

    // The references in `context` must outlive the panel.
    explicit OptionsPanel(OptionsContext context);
    ~OptionsPanel() override;
    const char* kind() const override { return "OptionsPanel"; }

    // Shows the panel with every control set from the settings as they are now.
    void open();
    void close();
    bool is_open() const { return visible(); }

    // The controls, for the host and tests.
    OptionList& language_list() { return *_language; }
    OptionList& quality_list() { return *_quality; }
    OptionList& fps_list() { return *_fps; }
    Slider& volume_slider() { return *_volume; }
    Slider& music_slider() { return *_music; }
    CheckBox& vibration_box() { return *_vibration; }
    CheckBox& show_fps_box() { return *_show_fps; }
    Button& close_button() { return *_close; }
    ScreenCard& card() { return *_card; }

    // After the panel was hidden, however that happened.
    Signal<> closed;

private:
    void _sync();
    void _choose_language(int index);

    OptionsContext _ctx;
    ScreenCard* _card = nullptr;
    OptionList* _language = nullptr;
    OptionList* _quality = nullptr;
    OptionList* _fps = nullptr;
    Slider* _volume = nullptr;
    Slider* _music = nullptr;
    CheckBox* _vibration = nullptr;
    CheckBox* _show_fps = nullptr;
    Button* _close = nullptr;
};

}  // namespace fellnest
