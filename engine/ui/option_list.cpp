/*
 * Extends a button with a popup of entries. The popup is created on the root at the first opening
 * and kept; adding or clearing items only marks its buttons stale, and the next opening rebuilds
 * them. A press on the control toggles the popup, and a press on an entry closes it, selects and
 * signals. select() keeps the caption and the buttons' toggles in step with _selected.
 */
#include "engine/ui/option_list.h"

#include <cmath>

#include "engine/ui/containers.h"
#include "engine/ui/painter.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_root.h"

namespace fellnest {

namespace {
constexpr const char* ARROW = "\xE2\x96\xBE";  // ▾
constexpr float ARROW_GAP = 10.0f;
}  // namespace

OptionList::OptionList() {
    set_content_align(TextAlign::Left);
    pressed.connect([this] {
        if (list_open()) {
            close_list();
        } else {
            open_list();
        }
    });
}

// The panel sits on the root's popup layer and its buttons' handlers hold this pointer, so it must
// go when the control does.
OptionList::~OptionList() {
    if (_popup_root != nullptr && _popup != nullptr) _popup_root->remove_popup(*_popup);
}

void OptionList::add_item(std::string text) {
    _items.push_back(std::move(text));
    // Marked stale before select(), which would otherwise walk buttons that no longer match the
    // items.
    _list_stale = true;
    if (_selected < 0) select(0);
    mark_min_dirty();
}

void OptionList::clear_items() {
    _items.clear();
    _list_stale = true;
    select(-1);
    mark_min_dirty();
}

void OptionList::select(int index) {
    // An index out of range is ignored and the old choice stays.
    if (index < -1 || index >= static_cast<int>(_items.size())) return;
    _selected = index;
    set_caption(index >= 0 ? std::string_view(_items[static_cast<std::size_t>(index)]) : std::string_view());
    if (_column != nullptr && !_list_stale) {
        for (std::size_t i = 0; i < _column->child_count(); ++i) {
            static_cast<Button&>(_column->child(i)).set_pressed(static_cast<int>(i) == index);
        }
    }
}

bool OptionList::list_open() const { return _popup_root != nullptr && _popup != nullptr && _popup_root->is_open(*_popup); }

void OptionList::build_list() {
    if (_popup == nullptr) {
        _popup_root = root();
        _popup = &_popup_root->add_popup<Panel>();
        _popup->set_variant("PopupPanel");
        _column = &_popup->add<Column>(2.0f);
    }
    if (!_list_stale) return;
    _list_stale = false;
    _column->clear_children();
    auto group = std::make_shared<ToggleGroup>();
    for (std::size_t i = 0; i < _items.size(); ++i) {
        Button& entry = _column->add<Button>(_items[i]);
        entry.set_variant("OptionItem");
        entry.set_content_align(TextAlign::Left);
        entry.set_group(group);
        entry.set_pressed(static_cast<int>(i) == _selected);
        // Each handler holds its own index. It selects before it signals, so a listener already
        // reads the new selected(), and clearing items there does not destroy the button whose
        // signal is running.
        entry.pressed.connect([this, i] {
            const int index = static_cast<int>(i);
            close_list();
            select(index);
            item_selected.emit(index);
        });
    }
}

void OptionList::open_list() {
    if (root() == nullptr || _items.empty()) return;
    build_list();
    // The list wears this control's theme, though it lives on the popup layer.
    std::shared_ptr<const Theme> look = shared_theme();
    if (look != _popup_theme) {
        _popup_theme = look;
        _popup->set_theme(std::move(look));
    }
    _popup->set_min_size({rect().w, 0.0f});
    root()->open_popup_below(*_popup, *this, 4.0f);
}

void OptionList::close_list() {
    if (list_open()) _popup_root->close_popup(*_popup);
}

glm::vec2 OptionList::content_minimum() {
    // Wide enough for the longest entry, so that choosing another does not resize the row.
    glm::vec2 m = Button::content_minimum();
    Typesetter* ts = fonts().get(bold());
    if (ts != nullptr) {
        const int size = scaled_font_size(font_size(), ui_scale());
        float widest = 0.0f;
        for (const std::string& item : _items) widest = std::max(widest, ts->measure(item, size).width / ui_scale());
        const float shown = caption().empty() ? 0.0f : caption_text().size(ui_scale()).x;
        // If the widest entry measures 90 and the caption 60, 30 is added, then the arrow and its
        // gap.
        m.x += std::max(0.0f, widest - shown);
        m.x += ts->measure(ARROW, size).width / ui_scale() + ARROW_GAP;
    }
    return m;
}

void OptionList::paint(Painter& painter) {
    Button::paint(painter);
    TextStyle style;
    style.size = scaled_font_size(font_size(), ui_scale());
    // A member, since the draw list keeps the address of the laid-out block after paint() returns.
    _arrow.update(fonts().get(false), ARROW, style);
    const glm::vec2 size = _arrow.size(ui_scale());
    // The Normal margin is used whatever the state, so the arrow keeps its place when the button's
    // box changes.
    const UiRect inner = rect().shrunk(box_for(State::Normal).content_margin);
    painter.text(_arrow, false, {inner.right() - size.x, std::round(inner.y + (inner.h - size.y) * 0.5f)}, font_color());
}

}  // namespace fellnest
