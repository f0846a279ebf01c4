// Label: a piece of text. Its look comes from the theme ("font_color", "font_size",
// "outline_size", "font_outline_color", "bold") unless set here.
//
// Sizes: a plain label needs its text's width and height. A wrapping label breaks its text at
// the width it gets and needs only the height of those lines (its width comes from its container
// or its minimum size). A label with an ellipsis needs one line's height and no width: what does
// not fit is cut short with "…". With both, the text wraps onto at most max_lines lines and the
// last one is cut short.
#pragma once

#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "engine/text/typesetter.h"
#include "engine/ui/control.h"
#include "engine/ui/ui_text.h"

namespace fellnest {

class Label : public Control {
public:
    explicit Label(std::string text = {});
    const char* kind() const override { return "Label"; }

    void set_text(std::string_view text);
    const std::string& text() const { return _text; }
    // Logical pixels per em; 0 takes the theme's.
    void set_font_size(float size);
    void set_color(glm::vec4 color);
    void clear_color();
    // An outline: a stroke `width` logical pixels wide along the letters' edges, so half of it
    // lies outside them ("outline_size" in the theme means the same). 0 takes none, whatever the
    // theme says.
    void set_outline(float width, glm::vec4 color);
    void set_bold(bool on);
    void set_wrap(bool on);
    void set_ellipsis(bool on);
    // With wrap and ellipsis: the most lines shown. 0 for no limit.
    void set_max_lines(int lines);
    // Where the text sits in the label: horizontally, and vertically (Begin, Center, End).
    void set_text_align(TextAlign align);
    void set_v_text_align(Align align);

    // What is shown after cutting, and how it was laid out.
    const std::string& shown_text() const { return _layout.text(); }
    int line_count() const { return _layout.block().metrics.line_count; }
    float font_size() const { return _size; }
    glm::vec4 color() const { return _color; }

protected:
    glm::vec2 content_minimum() override;
    void arrange() override;
    void paint(Painter& painter) override;
    void theme_changed() override;

private:
    void relayout(float width);
    // How far the outline reaches beyond the letters, logical pixels.
    float outline_reach() const { return _outline * 0.5f; }
    void changed();

    std::string _text;
    std::string _cut;  // scratch for the shortened text
    UiText _layout;
    std::optional<float> _own_size;
    std::optional<glm::vec4> _own_color;
    std::optional<float> _own_outline;
    glm::vec4 _own_outline_color{0.0f};
    std::optional<bool> _own_bold;
    float _size = 16.0f;
    glm::vec4 _color{0.0f, 0.0f, 0.0f, 1.0f};
    float _outline = 0.0f;
    glm::vec4 _outline_color{0.0f};
    bool _bold = false;
    bool _wrap = false;
    bool _ellipsis = false;
    int _max_lines = 0;
    TextAlign _align = TextAlign::Left;
    Align _v_align_text = Align::Begin;
    float _laid_width = -1.0f;  // the width the layout was made for, -1 before any
    bool _stale = true;         // words or look changed since the last layout
};

}  // namespace fellnest
