// Containers: controls that only arrange their children. They let the pointer through (mouse
// filter Ignore), so only the controls inside them take it; a Panel is the exception, since a
// card on the screen should not let a press through to the scene behind it.
//
// Each child is given a slot; inside it the child's margins come off and it fills the rest or
// sits at its minimum size by its alignment (Control::fit).
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/signal.h"
#include "engine/ui/box_style.h"
#include "engine/ui/control.h"

namespace fellnest {

// Children one after another, left to right (Row) or top to bottom (Column), `gap` apart. Spare
// room along the line goes to the children that expand on that axis, by their stretch ratios
// (none shrinks below its minimum); without any, the children are aligned as a block by
// set_content_align.
class BoxContainer : public Control {
public:
    explicit BoxContainer(bool vertical, float gap = 0.0f);
    const char* kind() const override { return _vertical ? "Column" : "Row"; }

    void set_gap(float gap);
    float gap() const { return _gap; }
    // Begin, Center or End (Fill counts as Begin).
    void set_content_align(Align a);

protected:
    glm::vec2 content_minimum() override;
    void arrange() override;

private:
    bool _vertical;
    float _gap;
    Align _content_align = Align::Begin;
    std::vector<Control*> _shown;  // scratch, kept between layouts
    std::vector<float> _sizes;
};

class Row : public BoxContainer {
public:
    explicit Row(float gap = 0.0f) : BoxContainer(false, gap) {}
};

class Column : public BoxContainer {
public:
    explicit Column(float gap = 0.0f) : BoxContainer(true, gap) {}
};

// Children in `columns` columns, row by row. Each column is as wide as its widest child and each
// row as tall as its tallest; columns with a child that expands horizontally (rows: vertically)
// share the spare room equally.
class Grid : public Control {
public:
    explicit Grid(int columns = 1, float h_gap = 0.0f, float v_gap = 0.0f);
    const char* kind() const override { return "Grid"; }

    void set_columns(int columns);
    void set_gaps(float h_gap, float v_gap);
    int columns() const { return _columns; }

protected:
    glm::vec2 content_minimum() override;
    void arrange() override;

private:
    void measure();

    int _columns;
    float _h_gap;
    float _v_gap;
    std::vector<Control*> _shown;
    std::vector<float> _widths;
    std::vector<float> _heights;
};

// Children left to right, wrapping onto a new line where the next would not fit. Its minimum
// width is its widest child's; its minimum height is what its lines need at the width it last
// had, so a change of width that changes the number of lines reflows its container.
class Flow : public Control {
public:
    explicit Flow(float h_gap = 0.0f, float v_gap = 0.0f);
    const char* kind() const override { return "Flow"; }

    void set_gaps(float h_gap, float v_gap);
    // How each line sits in the width: Begin, Center or End.
    void set_line_align(Align a);

protected:
    glm::vec2 content_minimum() override;
    void arrange() override;

private:
    // The height of the lines at `width`; with `place_them`, also puts the children there.
    float flow(float width, bool place_them);

    float _h_gap;
    float _v_gap;
    Align _line_align = Align::Begin;
    float _last_width = 0.0f;
    std::vector<Control*> _line;
};

// Children at their minimum size in the middle.
class Centre : public Control {
public:
    const char* kind() const override { return "Centre"; }

protected:
    void arrange() override;
};

// Children inset by fixed amounts on every side.
class MarginBox : public Control {
public:
    explicit MarginBox(const Insets& insets = {});
    const char* kind() const override { return "MarginBox"; }
    void set_insets(const Insets& insets);
    const Insets& insets() const { return _insets; }

protected:
    glm::vec2 content_minimum() override;
    void arrange() override;

private:
    Insets _insets;
};

// A card: its box style (the theme's "panel", unless set here) behind the children, which sit
// inside the style's content margin, stacked. A press that lands on the card itself (not on a
// control inside that takes it) is announced: a dark shade over the screen closes what it
// shades that way.
class Panel : public Control {
public:
    Panel();
    const char* kind() const override { return "Panel"; }
    void set_style(const BoxStyle& style);
    void clear_style();
    const BoxStyle& style() const { return _look; }

    // The mouse button (1 left, 2 middle, 3 right) of a press on the card.
    Signal<int> pressed;

protected:
    bool pointer(const PointerEvent& e) override;
    glm::vec2 content_minimum() override;
    void arrange() override;
    void paint(Painter& painter) override;
    void theme_changed() override;

private:
    std::optional<BoxStyle> _own;
    BoxStyle _look;
};

}  // namespace fellnest
