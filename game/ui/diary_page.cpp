/*
 * Works out the diary's texts as plain data: the title follows German genitive rules, each story
 * entry fills the item at the same index, and the found entries are counted on the way for the
 * progress line.
 */
#include "game/ui/diary_page.h"

#include "engine/io/log.h"
#include "game/services/loc.h"

namespace fellnest {

namespace {

bool ends_hissing(std::string_view name) {
    // back() on an empty view is undefined.
    if (name.empty()) return false;
    const char last = name.back();
    if (last == 's' || last == 'S' || last == 'x' || last == 'X' || last == 'z' || last == 'Z') return true;
    // In UTF-8 this letter takes two bytes, so the last char alone cannot reveal it.
    return name.size() >= 2 && name.substr(name.size() - 2) == "\xC3\x9F";  // ß
}

}  // namespace

std::string diary_title(std::string_view cat_name, const Loc& loc) {
    if (ends_hissing(cat_name)) return format_text(loc.t("%s’ Tagebuch"), cat_name);
    return format_text(loc.t("%ss Tagebuch"), cat_name);
}

void fill_diary_page(DiaryPage& page, std::span<const StoryEntry> entries, std::string_view cat_name,
                     const Loc& loc, const UtcOffsetFn& offset) {
    page.title = diary_title(cat_name, loc);
    page.found = 0;
    // Items from an earlier fill are reused, so both branches below must set all fields; without
    // the clear(), a missing entry could keep an old date.
    page.items.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const StoryEntry& e = entries[i];
        DiaryItem& item = page.items[i];
        item.found = e.unlocked > 0.0;
        if (item.found) {
            ++page.found;
            item.title = e.title;
            item.date = diary_date_text(e.unlocked, loc.is_german(), offset);
            item.body = e.text;
        } else {
            item.title = DIARY_LOCKED_TITLE;
            item.date.clear();
            item.body = e.hint;
        }
    }
    page.progress = format_text(loc.t("%d von %d Erinnerungen gefunden"), page.found,
                                static_cast<int>(entries.size()));
}

}  // namespace fellnest
