// TextField: one line of text the player types. A press focuses it (and asks the platform for
// text input, which brings up a phone's keyboard); typed text arrives as TextInput events and is
// put in at the caret; Backspace and Delete remove the character before or after it, Left, Right,
// Home and End move it, Enter signals submitted. Text wider than the field scrolls so that the
// caret stays in view. Theme: boxes "normal" and "focus"; "font_color", "placeholder_color",
// "caret_color", "font_size".
#pragma once

#include <string>

#include "engine/scene/signal.h"
#include "engine/ui/box_style.h"
#include "engine/ui/control.h"
#include "engine/ui/ui_text.h"

namespace fellnest {

class TextField : public Control {
public:
    explicit TextField(std::string placeholder = {});
    const char* kind() const override { return "TextField"; }

    void set_text(std::string_view text);
    const std::string& text() const { return _text; }
    void set_placeholder(std::string_view text);
    // Characters (not bytes); 0 for no limit.
    void set_max_length(int characters);
    // The caret as a byte offset into the text, always at a character boundary.
    std::size_t caret() const { return _caret; }
    void set_caret(std::size_t byte_offset);

    Signal<const std::string&> text_changed;
    Signal<const std::string&> submitted;

protected:
    glm::vec2 content_minimum() override;
    void arrange() override;
    void paint(Painter& painter) override;
    void theme_changed() override;
    bool pointer(const PointerEvent& e) override;
    bool key(const KeyEvent& k) override;
    bool text_input(std::string_view text) override;
    void focus_changed(bool on) override;
    void tick(float dt) override;
    bool wants_text_input() const override { return true; }

private:
    void edited();
    void relayout();
    float caret_x();  // logical pixels from the text's left edge

    std::string _text;
    std::string _placeholder;
    std::string _typed;  // scratch for what one TextInput adds
    std::size_t _caret = 0;
    int _max_chars = 0;
    UiText _layout;
    UiText _hint;
    float _scroll = 0.0f;
    float _blink = 0.0f;
    bool _caret_on = true;
    BoxStyle _box;
    BoxStyle _focus_box;
    glm::vec4 _font_color{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 _placeholder_color{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec4 _caret_color{0.0f, 0.0f, 0.0f, 1.0f};
    float _font_size = 16.0f;
};

}  // namespace fellnest
