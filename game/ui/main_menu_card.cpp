#include "game/ui/main_menu_card.h"

#include <algorithm>
#include <cmath>

namespace fellnest {

ScreenCard::ScreenCard(float gap) {
    _panel = &add<Panel>();
    _panel->set_mouse_filter(MouseFilter::Stop);
    _column = &_panel->add<Column>(gap);
    _scroll = &_column->add<ScrollArea>();
    _scroll->set_expand_v(true);
    _content = &_scroll->add<Column>(gap);
}

void ScreenCard::set_preferred_size(glm::vec2 size) {
    if (size == _preferred) return;
    _preferred = size;
    mark_layout_dirty();
}

void ScreenCard::set_content_margin(const Insets& margin) {
    _content_margin = margin;
    Insets m = margin;
    if (_gutter) m.right += GUTTER;
    _content->set_margin(m);
}

void ScreenCard::arrange() {
    const UiRect& r = rect();
    // The scroll area asks for no height of its own, so what scrolls is added to the card's need.
    const glm::vec2 card = _panel->minimum_size();
    const float scrolled = _scroll->visible() ? _content->outer_minimum().y : 0.0f;
    const glm::vec2 want{std::max(card.x, _preferred.x), std::max(card.y + scrolled, _preferred.y)};
    const glm::vec2 room{std::max(0.0f, r.w - 2.0f * BORDER), std::max(0.0f, r.h - 2.0f * BORDER)};
    const glm::vec2 size = glm::floor(glm::min(want, room));
    place(*_panel, {std::round(r.x + (r.w - size.x) * 0.5f), std::round(r.y + (r.h - size.y) * 0.5f), size.x, size.y});
    // Whether it scrolls is known once the scroll area was placed; the layout's next pass then
    // narrows or widens the content.
    const bool scrolls = _scroll->max_scroll() > 0.0f;
    if (scrolls != _gutter) {
        _gutter = scrolls;
        set_content_margin(_content_margin);
    }
}

}  // namespace fellnest
