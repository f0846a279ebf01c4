/*
 * Splits the translated credits text into groups and builds the card that shows them. The
 * constructor translates the whole text first and splits it afterwards, so a translation must keep
 * the empty lines between groups for its headings to come out right.
 */
#include "game/ui/credits.h"

#include "engine/ui/button.h"
#include "engine/ui/containers.h"
#include "engine/ui/label.h"
#include "game/services/loc.h"
#include "game/ui/diary.h"

namespace fellnest {

std::vector<CreditsGroup> credits_groups(std::string_view text) {
    std::vector<CreditsGroup> groups;
    bool in_group = false;
    // The text "A\nB\n\nC" gives group A with line B, then group C with no lines. Running up to
    // and including text.size() covers a last line without a newline; an empty text makes one pass
    // and yields no group.
    for (std::size_t pos = 0; pos <= text.size();) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counting '\r' as blank lets empty lines with Windows line ends separate groups too.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
            in_group = false;
        } else if (!in_group) {
            groups.push_back({std::string(line), {}});
            in_group = true;
        } else {
            groups.back().lines.emplace_back(line);
        }
    }
    return groups;
}

CreditsPanel::CreditsPanel(const Loc& loc) : ScreenCard(16.0f) {
    panel().set_style([] {
        BoxStyle s = Diary::paper_style();
        s.content_margin = Insets::all(28.0f);
        return s;
    }());
    set_preferred_size({620.0f, 0.0f});

    Label& heading = column().add<Label>(loc.t("Mitwirkende"));
    heading.set_font_size(28.0f);
    heading.set_bold(true);
    heading.set_color(Diary::INK);
    heading.set_outline(0.0f, glm::vec4(0.0f));
    // Moves the title to the front of the column, ahead of what the base card has put there.
    column().move_child(heading, 0);

    content().set_gap(14.0f);
    for (const CreditsGroup& g : credits_groups(loc.t(CREDITS))) {
        Column& group = content().add<Column>(2.0f);
        Label& h = group.add<Label>(g.heading);
        h.set_bold(true);
        h.set_font_size(17.0f);
        h.set_color(Diary::INK);
        h.set_outline(0.0f, glm::vec4(0.0f));
        for (const std::string& line : g.lines) {
            Label& l = group.add<Label>(line);
            l.set_font_size(16.0f);
            l.set_color(Diary::INK);
            l.set_outline(0.0f, glm::vec4(0.0f));
            l.set_wrap(true);
        }
    }

    // Added to the column rather than to content(), so it is not one of the credit groups.
    _close = &column().add<Button>(loc.t("Schließen"));
    _close->set_min_size({0.0f, 48.0f});
    _close->set_h_align(Align::Center);
    _close->pressed.connect([this] { hide(); });
    hide();
}

}  // namespace fellnest
