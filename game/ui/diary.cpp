/*
 * Builds the diary's controls once, hidden, and refills them whenever it is opened. open() has
 * fill_diary_page() turn the story's entries into plain data in _page, copies title and progress
 * into their labels, rebuilds the list from _page.items and shows the result. The close button,
 * the cancel action and a press on the shade all end in close(), which emits closed if the diary
 * was visible.
 */
#include "game/ui/diary.h"

#include "engine/ui/button.h"
#include "engine/ui/containers.h"
#include "engine/ui/label.h"
#include "engine/ui/painter.h"
#include "game/services/loc.h"
#include "game/services/story.h"
#include "game/ui/main_menu_card.h"
#include "game/ui/theme.h"

namespace fellnest {

namespace {

constexpr float PAGE_GAP = 10.0f;
constexpr float ENTRY_GAP = 18.0f;
constexpr float ITEM_GAP = 4.0f;

Label& text_label(Control& parent, std::string_view text, float size, glm::vec4 color, bool wrap = false) {
    Label& l = parent.add<Label>(std::string(text));
    l.set_font_size(size);
    l.set_color(color);
    l.set_outline(0.0f, glm::vec4(0.0f));  // ink on paper needs none, whatever the theme says
    l.set_wrap(wrap);
    return l;
}

}  // namespace

BoxStyle Diary::paper_style() {
    BoxStyle s = card_style(PAPER, 10.0f, 26.0f);
    s.shadow_color = {0.0f, 0.0f, 0.0f, 0.35f};
    s.shadow_size = 12.0f;
    return s;
}

std::string Diary::_date(double unix_time, const Loc& loc, const UtcOffsetFn& offset) {
    return diary_date_text(unix_time, loc.is_german(), offset);
}

Diary::Diary(const Loc& loc, const Story& story, UtcOffsetFn offset)
    : _loc(loc), _story(story), _offset(std::move(offset)) {
    set_mouse_filter(MouseFilter::Stop);
    set_cancel_handler([this] {
        close();
        return true;
    });

    _card = &add<ScreenCard>(PAGE_GAP);
    _card->set_preferred_size(PAGE_SIZE);
    _card->panel().set_style(paper_style());

    Column& column = _card->column();
    Row& header = column.add<Row>(12.0f);
    _title = &text_label(header, "", 30.0f, INK);
    _title->set_bold(true);
    _title->set_expand_h(true);
    _title->set_ellipsis(true);
    _title->set_v_align(Align::Center);
    _close = &header.add<Button>(_loc.t("Schließen"));
    _close->set_min_size({0.0f, 44.0f});
    _close->set_v_align(Align::Center);
    _close->pressed.connect([this] { close(); });
    _progress = &text_label(column, "", 16.0f, INK_SOFT);
    // Both were added last but belong on top: the header becomes the first child and the progress
    // line the second, ahead of whatever the card put into its column itself.
    column.move_child(header, 0);
    column.move_child(*_progress, 1);

    _list = &_card->content();
    _list->set_gap(ENTRY_GAP);
    _card->set_content_margin({0.0f, 4.0f, 0.0f, 8.0f});

    hide();
}

Diary::~Diary() = default;

void Diary::open(std::string_view story_id, std::string_view cat_name) {
    const std::vector<StoryEntry> entries = _story.entries(story_id);
    // Comes first because both labels and _rebuild_list() take their text from _page.
    fill_diary_page(_page, entries, cat_name, _loc, _offset);
    _title->set_text(_page.title);
    _progress->set_text(_page.progress);
    _rebuild_list();
    // The scroll position would otherwise carry over from the previous opening.
    _card->scroll().set_scroll(0.0f);
    show();
}

void Diary::close() {
    // A second call while hidden does nothing, so listeners hear closed once per closing.
    if (!visible()) return;
    hide();
    closed.emit();
}

void Diary::_rebuild_list() {
    _list->clear_children();
    for (const DiaryItem& item : _page.items) {
        // Lines of one entry sit 4 apart inside its box while boxes sit 18 apart, so each entry
        // reads as a group.
        Column& box = _list->add<Column>(ITEM_GAP);
        if (item.found) {
            text_label(box, item.title, 22.0f, INK).set_bold(true);
            text_label(box, item.date, 14.0f, INK_SOFT);
            text_label(box, item.body, 18.0f, INK, true);
        } else {
            text_label(box, item.title, 22.0f, INK_SOFT).set_bold(true);
            // An entry without a hint gets no second label, which would leave an empty line below
            // the title.
            if (!item.body.empty()) text_label(box, item.body, 16.0f, INK_SOFT, true);
        }
    }
}

void Diary::paint(Painter& painter) {
    BoxStyle shade;
    shade.fill = SHADE;
    painter.box(rect(), shade);
}

bool Diary::pointer(const PointerEvent& e) {
    // Presses on the page stop there; only the shade around it gets here.
    if (e.type == PointerEvent::Type::Press) close();
    return true;
}

}  // namespace fellnest
