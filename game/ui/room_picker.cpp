/*
 * Fills a card with one button per room and reports the pressed one by its key, closing the card
 * before the signal goes out.
 */
#include "game/ui/room_picker.h"

#include "engine/ui/button.h"
#include "engine/ui/ui_root.h"
#include "game/ui/theme.h"

namespace fellnest {

RoomPicker::RoomPicker(std::shared_ptr<const UiImage> room_icon) : _icon(std::move(room_icon)) {
    set_style(card_style(ui_colors::CARD, 14.0f, 8.0f));
    _list = &add<Column>(6.0f);
    hide();
}

void RoomPicker::rebuild(std::span<const RoomChoice> choices) {
    _list->clear_children();
    for (const RoomChoice& choice : choices) {
        Button& b = _list->add<Button>(choice.label, _icon);
        b.set_min_size({0.0f, BUTTON_HEIGHT});
        b.set_icon_size({26.0f, 26.0f});
        b.set_content_align(TextAlign::Left);
        b.pressed.connect([this, key = choice.key] {
            // The key is ours: the list may be rebuilt by whoever hears of the choice.
            const std::string room = key;
            // Without a root there is no popup to close, but the choice is still announced.
            if (UiRoot* r = root()) r->close_popup(*this);
            chosen.emit(room);
        });
    }
}

std::size_t RoomPicker::button_count() const { return _list->child_count(); }

// The cast holds because rebuild adds nothing but Buttons to the list; `index` must be below
// button_count().
Button& RoomPicker::button(std::size_t index) const { return static_cast<Button&>(_list->child(index)); }

}  // namespace fellnest
