// Button: an icon and a caption on a box whose style follows its state: "normal", "hover",
// "pressed" (held with the pointer on it), "disabled", "toggled" (a toggle button that is on),
// with the font colours "font_color", "font_hover_color", "font_pressed_color",
// "font_disabled_color" and "font_toggled_color" (each falling back to "font_color"), and
// "icon_max_width", "icon_separation", "icon_color", "font_size", "bold". A focused button also
// draws the theme's "focus" box over itself, if the theme has one.
//
// It acts on the release of the left button over it: a press that is dragged off and released
// elsewhere does nothing (the button holds the pointer meanwhile, so nothing else sees that
// release). Enter or Space act on a focused button. A disabled button does nothing and still keeps
// its presses from the scene.
//
// A toggle button flips on each activation; in a ToggleGroup, turning one on turns the others off,
// and the one that is on stays on when pressed again (unless the group allows none).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/signal.h"
#include "engine/text/typesetter.h"
#include "engine/ui/box_style.h"
#include "engine/ui/control.h"
#include "engine/ui/ui_text.h"

namespace fellnest {

class Button;
class UiImage;

class ToggleGroup {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup&) = delete;
    ToggleGroup& operator=(const ToggleGroup&) = delete;

    // The member that is on, or nullptr.
    Button* pressed() const;
    const std::vector<Button*>& buttons() const { return _buttons; }
    // Pressing the member that is on turns it off, leaving none on.
    void set_allow_none(bool on) { _allow_none = on; }
    bool allow_none() const { return _allow_none; }

    // After the member that is on changed (nullptr: none is on).
    Signal<Button*> changed;

private:
    friend class Button;
    std::vector<Button*> _buttons;
    bool _allow_none = false;
};

class Button : public Control {
public:
    enum class State { Normal, Hover, Pressed, Disabled, Toggled };

    explicit Button(std::string caption = {}, std::shared_ptr<const UiImage> icon = nullptr);
    ~Button() override;
    const char* kind() const override { return "Button"; }

    void set_caption(std::string_view caption);
    const std::string& caption() const { return _caption; }
    void set_icon(std::shared_ptr<const UiImage> icon);
    const std::shared_ptr<const UiImage>& icon() const { return _icon; }
    // The icon's size on screen; by default the picture's, shrunk to the theme's icon_max_width.
    void set_icon_size(glm::vec2 size);
    void set_font_size(float size);
    // Where icon and caption sit together inside the box.
    void set_content_align(TextAlign align);

    void set_disabled(bool on);
    bool disabled() const { return _disabled; }
    void set_toggle_mode(bool on);
    bool toggle_mode() const { return _toggle; }
    // The toggled state. With `notify`, the toggled signal (and the group's) follows.
    void set_pressed(bool on, bool notify = false);
    bool is_pressed() const { return _on; }
    void set_group(std::shared_ptr<ToggleGroup> group);
    const std::shared_ptr<ToggleGroup>& group() const { return _group; }
    // A style for one state instead of the theme's.
    void set_style(State state, const BoxStyle& style);

    State state() const;
    // The button as the pointer or the keyboard would: flips a toggle, then signals.
    void activate();

    Signal<> pressed;
    Signal<bool> toggled;

protected:
    glm::vec2 content_minimum() override;
    void arrange() override;
    void paint(Painter& painter) override;
    void theme_changed() override;
    bool pointer(const PointerEvent& e) override;
    bool key(const KeyEvent& k) override;
    void hover_changed(bool on) override;
    void capture_lost() override;

    // For kinds built on a button: the caption's layout and look.
    void layout_caption();
    const UiText& caption_text() const { return _text; }
    glm::vec4 font_color() const;
    glm::vec2 icon_draw_size() const;
    float font_size() const { return _font_size; }
    bool bold() const { return _bold; }
    const BoxStyle& box_for(State s) const { return _boxes[static_cast<int>(s)]; }
    float icon_separation() const { return _icon_sep; }
    TextAlign content_align() const { return _content_align; }
    bool hovered() const { return _hover; }

private:
    void set_on(bool on, bool notify);

    std::string _caption;
    std::shared_ptr<const UiImage> _icon;
    std::optional<glm::vec2> _icon_size;
    std::shared_ptr<ToggleGroup> _group;
    std::optional<float> _own_font_size;
    std::optional<BoxStyle> _own_boxes[5];
    UiText _text;

    BoxStyle _boxes[5];
    std::optional<BoxStyle> _focus_box;
    glm::vec4 _fonts[5]{};
    glm::vec4 _icon_color{1.0f};
    float _font_size = 16.0f;
    float _icon_max = 26.0f;
    float _icon_sep = 8.0f;
    bool _bold = false;
    TextAlign _content_align = TextAlign::Center;

    bool _disabled = false;
    bool _toggle = false;
    bool _on = false;
    bool _hover = false;
    bool _holding = false;  // the left button went down on it and is still down
    bool _down = false;     // ... and the pointer is on it
};

}  // namespace fellnest
