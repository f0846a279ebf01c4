// CheckBox: a toggle button drawn as a small box with a tick beside its caption. Theme: boxes
// "normal", "hover", "checked" and "disabled"; "check_color" for the tick; "box_size" and
// "h_separation"; the font colours of a Button.
#pragma once

#include "engine/ui/button.h"

namespace fellnest {

class CheckBox : public Button {
public:
    explicit CheckBox(std::string caption = {});
    const char* kind() const override { return "CheckBox"; }

    bool checked() const { return is_pressed(); }
    void set_checked(bool on, bool notify = false) { set_pressed(on, notify); }

protected:
    glm::vec2 content_minimum() override;
    void paint(Painter& painter) override;
    void theme_changed() override;

private:
    BoxStyle _checked;
    BoxStyle _hover_box;
    BoxStyle _box;
    BoxStyle _disabled_box;
    glm::vec4 _tick_color{1.0f};
    glm::vec4 _plain_font{0.0f, 0.0f, 0.0f, 1.0f};
    float _box_size = 24.0f;
    float _sep = 10.0f;
    UiText _tick;
};

}  // namespace fellnest
