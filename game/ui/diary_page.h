// What the diary shows, worked out from a story's entries before any control is made: the
// title, the progress line and one item per entry, found ones with their date and text, the
// missing ones as "???" with their hint.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/story.h"
#include "game/ui/diary_date.h"

namespace fellnest {

class Loc;

struct DiaryItem {
    bool found = false;
    std::string title;  // the entry's title, or "???" while it is missing
    std::string date;   // found: when it was unlocked; missing: ""
    std::string body;   // found: the entry's text; missing: its hint (may be "")
};

struct DiaryPage {
    std::string title;     // "Brumos Tagebuch"
    std::string progress;  // "3 von 12 Erinnerungen gefunden"
    int found = 0;
    std::vector<DiaryItem> items;  // in the story's order
};

inline constexpr std::string_view DIARY_LOCKED_TITLE = "???";

// "%ss Tagebuch" with the name, translated; a German name that already ends in a hissing sound
// (s, ß, x, z) takes an apostrophe instead ("Felix' Tagebuch"), as German writes it.
std::string diary_title(std::string_view cat_name, const Loc& loc);

// Entries count as found while their unlock time is above 0. Titles, texts and hints are shown
// as the story gives them (already in the current language).
void fill_diary_page(DiaryPage& page, std::span<const StoryEntry> entries, std::string_view cat_name,
                     const Loc& loc, const UtcOffsetFn& offset = local_utc_offset);

}  // namespace fellnest
