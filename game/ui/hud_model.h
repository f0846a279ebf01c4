// What the heads-up display shows, worked out apart from its controls so that it can be tested
// without fonts or a screen: the need labels and bar colours, the mood chip's text, the portrait
// badge's colours and letter, the log line of a failed care command, the message log with its
// folding and fading, and the order in which the back key closes things.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "base/translatable.h"
#include "game/data/translate.h"

namespace fellnest {

struct CatData;
struct Command;
struct CommandResult;
struct HomeData;

// ---- The status card --------------------------------------------------------------------------

struct KeyedText {
    std::string_view key;
    std::string_view text;  // German
};

// Beside each need bar, in the order of the needs; translated in the context NEED_CONTEXT.
inline constexpr std::string_view NEED_CONTEXT = "Bedürfnis";
inline constexpr std::array<KeyedText, 6> NEED_LABELS = {{
    {"hunger", tr_noop("Satt", "Bedürfnis")},
    {"thirst", tr_noop("Wasser", "Bedürfnis")},
    {"energy", tr_noop("Energie", "Bedürfnis")},
    {"fun", tr_noop("Spaß", "Bedürfnis")},
    {"affection", tr_noop("Zuneigung", "Bedürfnis")},
    {"bladder", tr_noop("Klo", "Bedürfnis")},
}};

// The mood chip, by the moods the needs simulation names.
inline constexpr std::array<KeyedText, 8> MOOD_LABELS = {{
    {"happy", tr_noop("zufrieden")},
    {"hungry", tr_noop("hungrig")},
    {"thirsty", tr_noop("durstig")},
    {"toilet", tr_noop("muss aufs Klo")},
    {"tired", tr_noop("müde")},
    {"bored", tr_noop("gelangweilt")},
    {"lonely", tr_noop("will kuscheln")},
    {"sleeping", tr_noop("schläft")},
}};

// The German text for the key, or "" when the table has none.
template <std::size_t N>
constexpr std::string_view text_for(const std::array<KeyedText, N>& table, std::string_view key) {
    for (const KeyedText& k : table) {
        if (k.key == key) return k.text;
    }
    return {};
}

// A need bar's fill: red below 25, orange below 50, green from there.
inline constexpr glm::vec4 NEED_LOW{0.87f, 0.4f, 0.35f, 1.0f};
inline constexpr glm::vec4 NEED_MIDDLE{0.93f, 0.67f, 0.32f, 1.0f};
inline constexpr glm::vec4 NEED_GOOD{0.52f, 0.74f, 0.47f, 1.0f};
inline constexpr double NEED_LOW_BELOW = 25.0;
inline constexpr double NEED_MIDDLE_BELOW = 50.0;
glm::vec4 need_bar_color(double value);

// The round badge beside the name: the coat's colour with a border, the name's first letter.
struct PortraitLook {
    glm::vec4 coat{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 border{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 letter_color{0.0f, 0.0f, 0.0f, 1.0f};
    std::string letter;  // one character (UTF-8), or "" for a cat without a name
};
inline constexpr glm::vec4 PORTRAIT_WHITE{0.97f, 0.95f, 0.92f, 1.0f};  // a mostly white coat leans to it
inline constexpr double PORTRAIT_WHITE_ABOVE = 0.6;
inline constexpr float PORTRAIT_WHITE_BLEND = 0.45f;
inline constexpr glm::vec4 PORTRAIT_RIM{1.0f, 0.98f, 0.94f, 1.0f};
inline constexpr glm::vec4 PORTRAIT_LIGHT_LETTER{1.0f, 0.97f, 0.92f, 1.0f};
inline constexpr float PORTRAIT_DARK_BELOW = 0.45f;  // perceived brightness under which the letter is light

// From the coat phenotype dictionary (its "eu", "ph", "orange_mode" and "white") and the name.
PortraitLook portrait_look(const CatData& cat);

// The first character of the text in upper case, as UTF-8: a whole code point, never a byte of
// one ("Ömer" gives "Ö", "élan" gives "É"); "" for an empty text.
std::string first_letter_upper(std::string_view text);

// ---- The action bar and the hint --------------------------------------------------------------

struct PlayAction {
    std::string_view caption;  // German
    std::string_view toy;      // also the icon's key
};
inline constexpr std::array<PlayAction, 2> ACTIONS = {{
    {tr_noop("Federangel"), "feather"},
    {tr_noop("Laserpointer"), "laser"},
}};

inline constexpr std::string_view HINT = tr_noop("Über die Katze streichen – daneben ziehen zum Umsehen – Mausrad zoomt");
inline constexpr std::string_view HINT_TOUCH =
    tr_noop("Über die Katze streichen – daneben ziehen zum Umsehen – zwei Finger zoomen");

// ---- Log lines of failed commands -------------------------------------------------------------

// "%s" is the cat's name.
inline constexpr std::array<KeyedText, 5> FAIL_TEXTS = {{
    {"sleeping", tr_noop("%s schläft gerade.")},
    {"not_hungry", tr_noop("%s hat gerade keinen Hunger.")},
    {"not_thirsty", tr_noop("%s hat gerade keinen Durst.")},
    {"water_empty", tr_noop("Der Wassernapf ist leer.")},
    {"too_tired", tr_noop("%s ist zu müde zum Spielen.")},
}};

// The line a failed command leaves in the log, translated, or "" when it leaves none: a
// success, a failure without a text, or no shown cat yet. The name is the commanded cat's, or
// the shown cat's when the commanded one is not in the home.
std::string failure_line(const Command& command, const CommandResult& result, const HomeData* home,
                         const CatData* shown, const TranslateFn& tr);

inline constexpr std::string_view NEW_MEMORY = tr_noop("Neue Erinnerung im Tagebuch: „%s“");

// ---- The message log --------------------------------------------------------------------------

// The last few lines the game told the player. Folded, only the newest shows, and only for a
// while after the last change; unfolded, all of them, for as long as it stays unfolded.
class MessageLog {
public:
    static constexpr std::size_t MAX_LINES = 5;
    static constexpr double SHOW_SECONDS = 8.0;

    // Appends a line, dropping the oldest beyond MAX_LINES, and starts the showing time anew.
    void add(std::string_view line);
    // Unfolds or folds, and starts the showing time anew.
    void toggle();
    // The frame's time. True when the text just went out of sight (the showing time ran out).
    bool step(double dt);

    bool unfolded() const { return _unfolded; }
    bool empty() const { return _count == 0; }
    std::size_t size() const { return _count; }
    // Oldest first.
    const std::string& line(std::size_t i) const { return _lines[(_first + i) % MAX_LINES]; }
    double seconds() const { return _seconds; }
    bool text_shown() const { return _unfolded || _seconds < SHOW_SECONDS; }
    // The text as shown: all lines joined by line breaks, or the newest alone.
    void text(std::string& out) const;
    // The panel is there while there is a line and nothing asked for a clear view.
    bool panel_shown(bool clear_view) const { return !clear_view && _count > 0; }

private:
    std::array<std::string, MAX_LINES> _lines;  // a ring: no allocation once the lines have grown
    std::size_t _first = 0;
    std::size_t _count = 0;
    double _seconds = 0.0;
    bool _unfolded = false;
};

// ---- The back key -----------------------------------------------------------------------------

struct OpenPanels {
    bool diary = false;
    bool new_cat = false;
    bool options = false;
    bool menu = false;
    bool prompt_mode = false;
};

enum class BackStep {
    CloseDiary,
    CloseNewCat,
    CloseOptions,
    MenuBack,       // the menu closes its credits, or itself
    LeaveActivity,  // back_in_mode
    OpenMenu,
};

// The first that applies: the topmost panel closes, then the menu, then a running activity is
// left; with nothing open, the menu opens.
BackStep back_step(const OpenPanels& open);

}  // namespace fellnest
