/*
 * Arranges a card, a button bar and a log side by side or stacked, as the width allows.
 * content_minimum() and arrange() both go through lay_out(), the first only to measure, the second
 * also to place, so both reach a height by the same rules. They are linked by _last_width:
 * arrange() stores the width it was given, and later measuring uses it.
 */
#include "game/ui/hud_top.h"

#include <algorithm>

namespace fellnest {

namespace {

// A hidden part counts as zero in both directions, so it drops out of the sums and maxima below.
glm::vec2 shown_size(Control& c) { return c.visible() ? c.outer_minimum() : glm::vec2(0.0f); }

}  // namespace

HudTop::HudTop(std::unique_ptr<Control> card, std::unique_ptr<Control> bar, std::unique_ptr<Control> log,
               float bar_gap)
    : _bar_gap(bar_gap) {
    _card = &add_child(std::move(card));
    _bar = &add_child(std::move(bar));
    _log = &add_child(std::move(log));
}

// Computed from the shown buttons because the bar itself may be wrapped: three buttons of 40 with
// a gap of 6 give 120 + 12, plus the bar's margin.
float HudTop::bar_line_width() {
    if (!_bar->visible()) return 0.0f;
    float width = 0.0f;
    int shown = 0;
    for (std::size_t i = 0; i < _bar->child_count(); ++i) {
        Control& c = _bar->child(i);
        if (!c.visible()) continue;
        width += c.outer_minimum().x;
        ++shown;
    }
    return width + _bar_gap * static_cast<float>(std::max(0, shown - 1)) + _bar->margin().size().x;
}

// With only one side shown, any width passes. Otherwise half a unit is tolerated: a card of 200
// and a right side of 300 need 510, and 509.5 still fits.
bool HudTop::fits_side_by_side(float width) {
    const glm::vec2 card = shown_size(*_card);
    const float right = std::max(bar_line_width(), shown_size(*_log).x);
    if (card.x <= 0.0f || right <= 0.0f) return true;
    return card.x + GAP + right <= width + 0.5f;
}

glm::vec2 HudTop::content_minimum() {
    const glm::vec2 card = shown_size(*_card);
    const glm::vec2 bar = shown_size(*_bar);
    const glm::vec2 log = shown_size(*_log);
    // Never narrower than the widest part: stacked, each needs its own width.
    const float width = std::max({card.x, bar.x, log.x});
    // Before the first arrangement _last_width is -1; the width assumed then is just enough for
    // side by side.
    const float at = _last_width >= 0.0f ? _last_width : card.x + GAP + std::max(bar_line_width(), log.x);
    return {width, lay_out(at, false)};
}

void HudTop::arrange() {
    const UiRect& r = rect();
    const float before = minimum_size().y;
    const float height = lay_out(r.w, true);
    if (r.w != _last_width) {
        _last_width = r.w;
        // The arrangement follows the width; the column around must hear of a new height.
        if (height != before) mark_min_dirty();
    }
}

float HudTop::lay_out(float width, bool place_them) {
    const UiRect& r = rect();
    const glm::vec2 card = shown_size(*_card);
    const glm::vec2 log = shown_size(*_log);
    const bool stacked = !fits_side_by_side(width);
    // Measuring leaves _stacked alone, so stacked() reports the last real placement.
    if (place_them) _stacked = stacked;
    // The bar is as wide as its line where that fits, else it wraps within the width; its height
    // is what it needed at the width it had last.
    const glm::vec2 bar{std::min(bar_line_width(), width), shown_size(*_bar).y};

    const float right_edge = r.x + width;
    float height = 0.0f;
    if (!stacked) {
        const float right = bar.y + (bar.y > 0.0f && log.y > 0.0f ? LOG_GAP : 0.0f) + log.y;
        height = std::max(card.y, right);
        if (place_them) {
            fit(*_card, {r.x, r.y, card.x, card.y});
            fit(*_bar, {right_edge - bar.x, r.y, bar.x, bar.y});
            const float log_y = r.y + bar.y + (bar.y > 0.0f ? LOG_GAP : 0.0f);
            fit(*_log, {right_edge - log.x, log_y, log.x, log.y});
        }
        return height;
    }
    float y = r.y;
    // Adds GAP before a shown part unless it is the first: heights 40, 90 and 60 end at 40 + 10 +
    // 90 + 10 + 60 = 210.
    const auto next = [&](Control& c, glm::vec2 size, bool right) {
        if (size.y <= 0.0f) return;
        if (y > r.y) y += GAP;
        if (place_them) fit(c, {right ? right_edge - size.x : r.x, y, size.x, size.y});
        y += size.y;
    };
    next(*_bar, bar, true);
    next(*_card, card, false);
    next(*_log, log, true);
    return y - r.y;
}

}  // namespace fellnest
