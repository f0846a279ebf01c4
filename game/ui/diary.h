// Diary: a book page over the whole screen that lists the entries of one story, found ones with
// their date and text, missing ones as "???" with their hint.
//
// The diary itself is the shade over the screen (black at 45 %): a press on it, beside the page,
// closes the diary; a press on the page does not. The page is a paper card with the title, the
// "Schließen" button, the progress line and the entries, which scroll when they do not fit.
// Hidden until opened; the cancel action closes it while it shows.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/scene/signal.h"
#include "engine/ui/box_style.h"
#include "engine/ui/control.h"
#include "game/ui/diary_date.h"
#include "game/ui/diary_page.h"

namespace fellnest {

class Button;
class Column;
class Label;
class Loc;
class ScreenCard;
class Story;

class Diary : public Control {
public:
    // Paper and ink, shared with the credits and the shelter.
    static constexpr glm::vec4 PAPER{0.97f, 0.93f, 0.84f, 1.0f};
    static constexpr glm::vec4 INK{0.27f, 0.2f, 0.15f, 1.0f};
    static constexpr glm::vec4 INK_SOFT{0.45f, 0.37f, 0.3f, 1.0f};
    static constexpr glm::vec4 SHADE{0.0f, 0.0f, 0.0f, 0.45f};
    // When the screen has the room; the entries get 620 of its width.
    static constexpr glm::vec2 PAGE_SIZE{680.0f, 620.0f};

    // The paper card: PAPER, corner radius 10, margin 26, a deeper shadow than other cards.
    static BoxStyle paper_style();
    // The date shown under an entry unlocked at `unix_time`, in the current language, read in the
    // time zone offset of that moment.
    static std::string _date(double unix_time, const Loc& loc, const UtcOffsetFn& offset = local_utc_offset);

    // `offset` tells the time zone at a moment (the system's, unless a test says otherwise).
    // Both references must outlive the diary.
    Diary(const Loc& loc, const Story& story, UtcOffsetFn offset = local_utc_offset);
    ~Diary() override;
    const char* kind() const override { return "Diary"; }

    // Fills the page from the story's entries as they are now and shows the diary.
    void open(std::string_view story_id, std::string_view cat_name);
    void close();
    bool is_open() const { return visible(); }

    // What the page shows, and its controls (for the host and tests).
    const DiaryPage& page() const { return _page; }
    Label& title_label() { return *_title; }
    Label& progress_label() { return *_progress; }
    Button& close_button() { return *_close; }
    Column& entry_list() { return *_list; }
    ScreenCard& card() { return *_card; }

    // After the diary was hidden, however that happened.
    Signal<> closed;

protected:
    void paint(Painter& painter) override;
    bool pointer(const PointerEvent& e) override;

private:
    void _rebuild_list();

    const Loc& _loc;
    const Story& _story;
    UtcOffsetFn _offset;
    DiaryPage _page;

    ScreenCard* _card = nullptr;
    Label* _title = nullptr;
    Label* _progress = nullptr;
    Button* _close = nullptr;
    Column* _list = nullptr;
};

}  // namespace fellnest
