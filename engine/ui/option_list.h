// OptionList: a drop-down. It shows the chosen entry like a button; a press opens a list of every
// entry in a popup below it, and choosing one closes the list and signals. The list is a popup
// panel ("PopupPanel") of buttons of the variant "OptionItem", the chosen one toggled on.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"

namespace fellnest {

class Column;
class Panel;
class Theme;

class OptionList : public Button {
public:
    OptionList();
    ~OptionList() override;
    const char* kind() const override { return "OptionList"; }

    void add_item(std::string text);
    void clear_items();
    std::size_t item_count() const { return _items.size(); }
    const std::string& item(std::size_t index) const { return _items[index]; }
    // -1 for none. Choosing by code does not signal.
    void select(int index);
    int selected() const { return _selected; }

    void open_list();
    void close_list();
    bool list_open() const;
    // The popup with the entries, once it was first opened (for tests and tooling).
    Panel* list_panel() const { return _popup; }

    // The player chose an entry (also the one already chosen).
    Signal<int> item_selected;

protected:
    glm::vec2 content_minimum() override;
    void paint(Painter& painter) override;

private:
    void build_list();

    std::vector<std::string> _items;
    int _selected = -1;
    UiRoot* _popup_root = nullptr;
    Panel* _popup = nullptr;
    Column* _column = nullptr;
    std::shared_ptr<const Theme> _popup_theme;
    bool _list_stale = true;
    UiText _arrow;
};

}  // namespace fellnest
