// ScreenCard: a card in the middle of the screen (the options, the credits, the diary's page).
// It takes the room its content needs, or a preferred size when that is larger, but never more
// than the screen less a border: what then does not fit scrolls. Inside the card a column holds
// the fixed parts (added to column() before or after the scroll area) and the scroll area, which
// takes whatever height is left.
//
// The card stops the pointer; beside it the pointer passes to what lies below (the ScreenCard
// itself is only an arranger).
#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/containers.h"
#include "engine/ui/control.h"
#include "engine/ui/scroll_area.h"

namespace fellnest {

class ScreenCard : public Control {
public:
    // The screen's edge stays this far from the card.
    static constexpr float BORDER = 12.0f;

    explicit ScreenCard(float gap);
    const char* kind() const override { return "ScreenCard"; }

    Panel& panel() { return *_panel; }
    // The card's column: add fixed parts here; scroll() is in it already.
    Column& column() { return *_column; }
    ScrollArea& scroll() { return *_scroll; }
    // What scrolls.
    Column& content() { return *_content; }

    void set_preferred_size(glm::vec2 size);
    // Space around what scrolls; while it does scroll, the right side gets GUTTER more, so the
    // scroll grabber never sits on the content.
    void set_content_margin(const Insets& margin);
    static constexpr float GUTTER = 10.0f;

protected:
    void arrange() override;

private:
    Panel* _panel = nullptr;
    Column* _column = nullptr;
    ScrollArea* _scroll = nullptr;
    Column* _content = nullptr;
    glm::vec2 _preferred{0.0f};
    Insets _content_margin;
    bool _gutter = false;
};

}  // namespace fellnest
