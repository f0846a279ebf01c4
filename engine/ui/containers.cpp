/*
 * Arranges child controls in lines, grids, wrapping rows, centred, or inside margins. Each
 * container works in two steps that must agree: content_minimum() adds up what the children need,
 * and arrange() divides the actual rectangle and hands each child its slot through fit(). Setters
 * mark the minimum dirty when the needed size may change, and only the layout when just positions
 * do. Scratch vectors are members, refilled on each pass, so their contents mean nothing between
 * calls.
 */
#include "engine/ui/containers.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/painter.h"
#include "engine/ui/theme.h"

namespace fellnest {

namespace {

// A NaN or infinite gap becomes 0, as a negative one does, so a gap cannot spoil the sums of
// positions.
float sane_gap(float g) { return std::isfinite(g) ? std::max(0.0f, g) : 0.0f; }

float main_of(glm::vec2 v, bool vertical) { return vertical ? v.y : v.x; }
float cross_of(glm::vec2 v, bool vertical) { return vertical ? v.x : v.y; }

// The space to leave before the content. With nothing to spare it is 0, so content that is too
// long starts at the near edge and runs over the far one.
float align_offset(Align a, float spare) {
    if (spare <= 0.0f) return 0.0f;
    switch (a) {
        case Align::Center: return std::round(spare * 0.5f);
        case Align::End: return spare;
        default: return 0.0f;
    }
}

}  // namespace

// ---- BoxContainer -------------------------------------------------------------------------

BoxContainer::BoxContainer(bool vertical, float gap) : _vertical(vertical), _gap(sane_gap(gap)) {}

void BoxContainer::set_gap(float gap) {
    gap = sane_gap(gap);
    if (gap == _gap) return;
    _gap = gap;
    mark_min_dirty();
}

void BoxContainer::set_content_align(Align a) {
    if (a == _content_align) return;
    _content_align = a;
    mark_layout_dirty();
}

// Children with a position of their own take no room in the line. Three others of 20, 30 and 50
// with a gap of 10 need 120 along it.
glm::vec2 BoxContainer::content_minimum() {
    float along = 0.0f, across = 0.0f;
    int n = 0;
    for_each_shown([&](Control& c) {
        if (c.has_position()) return;
        const glm::vec2 m = c.outer_minimum();
        along += main_of(m, _vertical);
        across = std::max(across, cross_of(m, _vertical));
        ++n;
    });
    if (n > 1) along += _gap * static_cast<float>(n - 1);
    return _vertical ? glm::vec2(across, along) : glm::vec2(along, across);
}

void BoxContainer::arrange() {
    _shown.clear();
    for_each_shown([&](Control& c) {
        if (c.has_position()) {
            const glm::vec2 size = c.minimum_size();
            place(c, {rect().x + c.position_offset().x, rect().y + c.position_offset().y, size.x, size.y});
            return;
        }
        _shown.push_back(&c);
    });
    const std::size_t n = _shown.size();
    if (n == 0) return;
    const UiRect& r = rect();
    const float room = (_vertical ? r.h : r.w) - _gap * static_cast<float>(n - 1);

    // Sizes along the line: minimums, then the spare room shared by the expanding children. A
    // child whose share would fall below its minimum keeps its minimum and leaves the sharing,
    // and the rest share again without it.
    _sizes.assign(n, 0.0f);
    float fixed = 0.0f;
    float ratios = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        Control& c = *_shown[i];
        _sizes[i] = main_of(c.outer_minimum(), _vertical);
        const bool grows = _vertical ? c.expand_v() : c.expand_h();
        if (grows && c.stretch() > 0.0f) {
            ratios += c.stretch();
            // The extra 1 keeps a minimum of 0 recognisable as sharing: it is stored as -1, and a
            // minimum of 50 as -51.
            _sizes[i] = -_sizes[i] - 1.0f;  // marked as sharing; its minimum kept in the sign
        } else {
            fixed += _sizes[i];
        }
    }
    bool settled = ratios <= 0.0f;
    // With 280 of room, a fixed child of 50 and two sharing ones of stretch 1 with minimums of 150
    // and 20, the first pass offers 115 each. That is too little for the 150, which becomes fixed,
    // and the second pass leaves 280 - 200 = 80 for the other. Each unsettled pass takes at least
    // one child out of the sharing, so the loop ends.
    while (!settled) {
        settled = true;
        // Clamped to 0 when the fixed sizes alone exceed the room; sharing children then fall back
        // to their minimums.
        const float per = std::max(0.0f, room - fixed) / ratios;
        for (std::size_t i = 0; i < n; ++i) {
            if (_sizes[i] >= 0.0f) continue;
            const float min = -_sizes[i] - 1.0f;
            if (per * _shown[i]->stretch() < min) {
                _sizes[i] = min;
                fixed += min;
                ratios -= _shown[i]->stretch();
                settled = false;
            }
        }
        // Nobody is left to share, and another pass would divide by zero.
        if (ratios <= 0.0f) break;
        if (settled) {
            for (std::size_t i = 0; i < n; ++i) {
                if (_sizes[i] < 0.0f) _sizes[i] = per * _shown[i]->stretch();
            }
        }
    }
    float used = _gap * static_cast<float>(n - 1);
    for (float s : _sizes) used += s;
    float pos = (_vertical ? r.y : r.x) + align_offset(_content_align, (_vertical ? r.h : r.w) - used);
    for (std::size_t i = 0; i < n; ++i) {
        // Edges on whole pixels; the rounding error is carried, not added up.
        const float start = std::round(pos);
        // Three children of 33.33 without a gap get the edges 0, 33, 67 and 100.
        const float end = std::round(pos + _sizes[i]);
        const UiRect slot = _vertical ? UiRect{r.x, start, r.w, end - start} : UiRect{start, r.y, end - start, r.h};
        fit(*_shown[i], slot);
        pos += _sizes[i] + _gap;
    }
}

// ---- Grid ---------------------------------------------------------------------------------

Grid::Grid(int columns, float h_gap, float v_gap)
    : _columns(std::max(1, columns)), _h_gap(sane_gap(h_gap)), _v_gap(sane_gap(v_gap)) {}

void Grid::set_columns(int columns) {
    columns = std::max(1, columns);
    if (columns == _columns) return;
    _columns = columns;
    mark_min_dirty();
}

void Grid::set_gaps(float h_gap, float v_gap) {
    _h_gap = sane_gap(h_gap);
    _v_gap = sane_gap(v_gap);
    mark_min_dirty();
}

// Children fill the grid row by row, and each column and row takes the largest minimum in it.
// arrange() grows these sizes in place, so it has to measure afresh each time before sharing.
void Grid::measure() {
    _shown.clear();
    for_each_shown([&](Control& c) { _shown.push_back(&c); });
    const std::size_t cols = static_cast<std::size_t>(_columns);
    // Rounded up: 5 children in 3 columns make 2 rows.
    const std::size_t rows = (_shown.size() + cols - 1) / cols;
    // With fewer children than columns, the unused columns are left out, and their gaps with them.
    _widths.assign(std::min(cols, _shown.size()), 0.0f);
    _heights.assign(rows, 0.0f);
    for (std::size_t i = 0; i < _shown.size(); ++i) {
        const glm::vec2 m = _shown[i]->outer_minimum();
        _widths[i % cols] = std::max(_widths[i % cols], m.x);
        _heights[i / cols] = std::max(_heights[i / cols], m.y);
    }
}

glm::vec2 Grid::content_minimum() {
    measure();
    glm::vec2 m(0.0f);
    for (float w : _widths) m.x += w;
    for (float h : _heights) m.y += h;
    if (_widths.size() > 1) m.x += _h_gap * static_cast<float>(_widths.size() - 1);
    if (_heights.size() > 1) m.y += _v_gap * static_cast<float>(_heights.size() - 1);
    return m;
}

void Grid::arrange() {
    measure();
    if (_shown.empty()) return;
    const std::size_t cols = static_cast<std::size_t>(_columns);
    const UiRect& r = rect();
    // Spare room, shared equally by the columns (rows) where some child expands.
    auto share = [](std::vector<float>& sizes, float room, float gap, auto&& grows) {
        float used = gap * static_cast<float>(sizes.size() > 0 ? sizes.size() - 1 : 0);
        int growing = 0;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            used += sizes[i];
            if (grows(i)) ++growing;
        }
        // With too little room the sizes stay at their minimums and the grid runs over; the check
        // on growing also guards the division below.
        if (growing == 0 || room <= used) return;
        // Columns of 40 and 60 with a gap of 10 leave 40 of 150; if only the first grows, it
        // becomes 80.
        const float extra = (room - used) / static_cast<float>(growing);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            if (grows(i)) sizes[i] += extra;
        }
    };
    share(_widths, r.w, _h_gap, [&](std::size_t col) {
        for (std::size_t i = col; i < _shown.size(); i += cols) {
            if (_shown[i]->expand_h()) return true;
        }
        return false;
    });
    share(_heights, r.h, _v_gap, [&](std::size_t row) {
        for (std::size_t i = row * cols; i < std::min(_shown.size(), (row + 1) * cols); ++i) {
            if (_shown[i]->expand_v()) return true;
        }
        return false;
    });
    float y = r.y;
    for (std::size_t row = 0; row < _heights.size(); ++row) {
        float x = r.x;
        for (std::size_t col = 0; col < _widths.size(); ++col) {
            const std::size_t i = row * cols + col;
            if (i >= _shown.size()) break;
            fit(*_shown[i], {std::round(x), std::round(y), std::round(x + _widths[col]) - std::round(x),
                             std::round(y + _heights[row]) - std::round(y)});
            x += _widths[col] + _h_gap;
        }
        y += _heights[row] + _v_gap;
    }
}

// ---- Flow ---------------------------------------------------------------------------------

Flow::Flow(float h_gap, float v_gap) : _h_gap(sane_gap(h_gap)), _v_gap(sane_gap(v_gap)) {}

void Flow::set_gaps(float h_gap, float v_gap) {
    _h_gap = sane_gap(h_gap);
    _v_gap = sane_gap(v_gap);
    mark_min_dirty();
}

void Flow::set_line_align(Align a) {
    if (a == _line_align) return;
    _line_align = a;
    mark_layout_dirty();
}

// Breaks the children into lines and returns the total height; with place_them it also positions
// them. Measuring and arranging share it, so equal widths break at the same places. For a width of
// 100, gaps of 10 and 5, and children 40, 40 and 30 wide and 20 high, the third would make 130, so
// there are two lines and the height is 20 + 5 + 20 = 45.
float Flow::flow(float width, bool place_them) {
    float y = rect().y;
    float height = 0.0f;
    bool first_line = true;
    _line.clear();
    float line_width = 0.0f;
    float line_height = 0.0f;
    auto finish_line = [&]() {
        if (_line.empty()) return;
        if (!first_line) height += _v_gap;
        if (place_them) {
            // Alignment needs the full width of the line, so children are placed only once their
            // line is complete.
            float x = rect().x + align_offset(_line_align, width - line_width);
            for (Control* c : _line) {
                const float w = c->outer_minimum().x;
                fit(*c, {std::round(x), std::round(y), w, line_height});
                x += w + _h_gap;
            }
        }
        height += line_height;
        y += line_height + _v_gap;
        first_line = false;
        _line.clear();
        line_width = 0.0f;
        line_height = 0.0f;
    };
    for_each_shown([&](Control& c) {
        if (c.has_position()) return;
        const glm::vec2 m = c.outer_minimum();
        const float grown = _line.empty() ? m.x : line_width + _h_gap + m.x;
        if (!_line.empty() && grown > width) finish_line();
        // Worked out again because finish_line() may just have emptied the line. The first child
        // of a line stays there even if it is wider than the width.
        line_width = _line.empty() ? m.x : line_width + _h_gap + m.x;
        line_height = std::max(line_height, m.y);
        _line.push_back(&c);
    });
    finish_line();
    return height;
}

glm::vec2 Flow::content_minimum() {
    float widest = 0.0f;
    for_each_shown([&](Control& c) {
        if (!c.has_position()) widest = std::max(widest, c.outer_minimum().x);
    });
    // Before the first layout there is no width: measure as one line, which a narrower slot
    // then corrects.
    const float width = _last_width > 0.0f ? std::max(_last_width, widest) : 1e9f;
    // The width asked for is only that of the widest child, so the flow can be made narrower; the
    // height belongs to the width measured with.
    return {widest, flow(width, false)};
}

void Flow::arrange() {
    for_each_shown([&](Control& c) {
        if (c.has_position()) {
            const glm::vec2 size = c.minimum_size();
            place(c, {rect().x + c.position_offset().x, rect().y + c.position_offset().y, size.x, size.y});
        }
    });
    const float before = minimum_size().y;
    const float height = flow(rect().w, true);
    // Only a changed width can mark the minimum dirty, so arranging again at the same width asks
    // for no further measuring.
    if (rect().w != _last_width) {
        _last_width = rect().w;
        // The number of lines follows the width; the container above must hear of it.
        if (height != before) mark_min_dirty();
    }
}

// ---- Centre, MarginBox, Panel ---------------------------------------------------------------

void Centre::arrange() {
    for_each_shown([&](Control& c) {
        const glm::vec2 m = c.outer_minimum();
        const UiRect& r = rect();
        const float x = r.x + std::round((r.w - m.x) * 0.5f);
        const float y = r.y + std::round((r.h - m.y) * 0.5f);
        // A child larger than the container starts at its corner and gets no more than its size:
        // 140 in a width of 100 gives an offset of -20, raised to 0, and a width of 100.
        fit(c, {std::max(r.x, x), std::max(r.y, y), std::min(m.x, r.w), std::min(m.y, r.h)});
    });
}

MarginBox::MarginBox(const Insets& insets) : _insets(insets) {}

void MarginBox::set_insets(const Insets& insets) {
    if (insets == _insets) return;
    _insets = insets;
    mark_min_dirty();
}

glm::vec2 MarginBox::content_minimum() { return Control::content_minimum() + _insets.size(); }

void MarginBox::arrange() {
    const UiRect inner = rect().shrunk(_insets);
    for_each_shown([&](Control& c) { fit(c, inner); });
}

Panel::Panel() { set_mouse_filter(MouseFilter::Stop); }

void Panel::set_style(const BoxStyle& style) {
    _own = style;
    // _look has to be current before the next measuring, since content_minimum() reads its margin.
    theme_changed();
    mark_min_dirty();
}

void Panel::clear_style() {
    _own.reset();
    theme_changed();
    mark_min_dirty();
}

// An own style replaces the theme's box as a whole, so it stays in place when the theme changes.
void Panel::theme_changed() { _look = _own ? *_own : theme().box_or(variant(), kind(), "panel"); }

glm::vec2 Panel::content_minimum() { return Control::content_minimum() + _look.content_margin.size(); }

void Panel::arrange() {
    const UiRect inner = rect().shrunk(_look.content_margin);
    for_each_shown([&](Control& c) { fit(c, inner); });
}

void Panel::paint(Painter& painter) { painter.box(rect(), _look); }

bool Panel::pointer(const PointerEvent& e) {
    // A press of any button is signalled and consumed; other pointer events are left unhandled.
    if (e.type != PointerEvent::Type::Press) return false;
    pressed.emit(e.button);
    return true;
}

}  // namespace fellnest
