// HudTop: the top of the display, arranged by the room the screen gives it. Three parts: the
// status card (left), the button bar (right, a wrapping row of buttons) and the message log
// (right, under the bar). Where the card and the wider of the bar's single line and the log fit
// side by side, they stand so; on a narrow screen (a phone held upright) the bar comes first at
// the top right, wrapping onto more lines if it must, the card under it and the log under the
// card. Hidden parts take no room.
//
// Like Flow, its minimum height is what its arrangement needs at the width it last had, so a
// width that changes the arrangement reflows the column around it.
#pragma once

#include "engine/ui/control.h"

namespace fellnest {

class HudTop : public Control {
public:
    static constexpr float GAP = 10.0f;  // between the card and the bar, and between stacked parts
    static constexpr float LOG_GAP = 8.0f;  // between the bar and the log under it

    // The three parts, in this order, become the children. `bar_gap` is the gap between the
    // bar's buttons.
    HudTop(std::unique_ptr<Control> card, std::unique_ptr<Control> bar, std::unique_ptr<Control> log,
           float bar_gap);
    const char* kind() const override { return "HudTop"; }

    Control& card() { return *_card; }
    Control& bar() { return *_bar; }
    Control& log() { return *_log; }
    // Whether the last arrangement stacked the parts.
    bool stacked() const { return _stacked; }
    // Whether the parts stand side by side at `width`.
    bool fits_side_by_side(float width);
    // The width of the bar's buttons on one line.
    float bar_line_width();

protected:
    glm::vec2 content_minimum() override;
    void arrange() override;

private:
    // The height the parts need at `width`, and with `place_them` their places there.
    float lay_out(float width, bool place_them);

    Control* _card;
    Control* _bar;
    Control* _log;
    float _bar_gap;
    float _last_width = -1.0f;
    bool _stacked = false;
};

}  // namespace fellnest
