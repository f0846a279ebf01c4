/*
 * Turns cat data, command results and open-panel flags into plain colours, strings and decisions,
 * without touching a control. The portrait path reads the tip colours from the phenotype, blends
 * in white, then picks the letter's colour from the blended result, so that order matters. Letters
 * are upper-cased as code points and encoded back to UTF-8. Only MessageLog keeps state between
 * calls: add() and toggle() reset the clock that step() advances, and text() reads the ring.
 */
#include "game/ui/hud_model.h"

#include <algorithm>
#include <cmath>

#include "base/value.h"
#include "engine/io/log.h"
#include "engine/text/utf8.h"
#include "game/data/cat_data.h"
#include "game/data/home_data.h"
#include "game/sim/command.h"
#include "game/ui/theme.h"

namespace fellnest {

// Both limits are exclusive: 25 is already orange and 50 already green.
glm::vec4 need_bar_color(double value) {
    if (value < NEED_LOW_BELOW) return NEED_LOW;
    if (value < NEED_MIDDLE_BELOW) return NEED_MIDDLE;
    return NEED_GOOD;
}

// ---- Portrait ---------------------------------------------------------------------------------

namespace {

// The tip colour of a phenotype pair [[r, g, b], [r, g, b]] (root, tip); black when unreadable.
glm::vec4 tip_color(const Value& phenotype, std::string_view key) {
    const Value::Array& pair = array_of(phenotype, key);
    // The size is checked before pair[1] is touched; a pair without a tip array falls back to
    // opaque black.
    if (pair.size() < 2 || !pair[1].is_array()) return {0.0f, 0.0f, 0.0f, 1.0f};
    const Value::Array& rgb = pair[1].as_array();
    glm::vec4 c{0.0f, 0.0f, 0.0f, 1.0f};
    // A short array leaves its missing channels at 0, and the clamp keeps odd data within the
    // colour range.
    for (std::size_t i = 0; i < 3 && i < rgb.size(); ++i) {
        c[static_cast<int>(i)] = std::clamp(static_cast<float>(real_or(&rgb[i], 0.0)), 0.0f, 1.0f);
    }
    return c;
}

// Maps one code point to one code point, so a letter without a rule here, such as ß, comes back
// unchanged.
char32_t upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // Latin-1: à..þ without ÷; ÿ has its capital in Latin Extended-A.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    // Subtracting 32 would turn ÿ into ß (0xDF).
    if (c == 0xFF) return 0x178;
    // Latin Extended-A pairs capitals and small letters side by side (Ł ł, Š š, ...), with the
    // pairs shifted by one between U+0138 and U+0149, and no small letter for ı's capital here.
    if (c >= 0x100 && c <= 0x137 && (c & 1) != 0) return c - 1;
    // Here the small letters are the even ones: ł (U+0142) becomes Ł (U+0141).
    if (c >= 0x139 && c <= 0x148 && (c & 1) == 0) return c - 1;
    if (c >= 0x14A && c <= 0x177 && (c & 1) != 0) return c - 1;
    if (c == 0x17A || c == 0x17C || c == 0x17E) return c - 1;
    // Greek and Cyrillic small letters.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    // These capitals lie 80 below, not 32: ё (U+0451) becomes Ё (U+0401).
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

// The lead byte tells the length and each following byte carries six bits: Ö (U+00D6) becomes 0xC3
// 0x96.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string first_letter_upper(std::string_view text) {
    std::string out;
    if (text.empty()) return out;
    std::size_t pos = 0;
    append_utf8(out, upper(decode_utf8(text, pos)));
    return out;
}

PortraitLook portrait_look(const CatData& cat) {
    const Value phenotype = cat.phenotype();
    const std::int64_t mode = int_at(phenotype, "orange_mode", 0);
    PortraitLook look;
    look.coat = tip_color(phenotype, mode == 1 ? "ph" : "eu");
    if (real_at(phenotype, "white", 0.0) > PORTRAIT_WHITE_ABOVE) {
        look.coat = glm::mix(look.coat, PORTRAIT_WHITE, PORTRAIT_WHITE_BLEND);
    }
    look.coat.a = 1.0f;
    // A tortoiseshell wears its orange as the rim.
    look.border = mode == 2 ? tip_color(phenotype, "ph") : PORTRAIT_RIM;
    // Weighs the coat after the white blend. A black coat blended with white comes to about 0.43,
    // still under 0.45, so its letter stays light.
    const float brightness = 0.299f * look.coat.r + 0.587f * look.coat.g + 0.114f * look.coat.b;
    look.letter_color = brightness < PORTRAIT_DARK_BELOW ? PORTRAIT_LIGHT_LETTER : ui_colors::INK;
    look.letter = first_letter_upper(cat.name);
    return look;
}

// ---- Failed commands --------------------------------------------------------------------------

std::string failure_line(const Command& command, const CommandResult& result, const HomeData* home,
                         const CatData* shown, const TranslateFn& tr) {
    if (result.ok || shown == nullptr) return {};
    const std::string_view text = text_for(FAIL_TEXTS, result.reaction_id());
    if (text.empty()) return {};
    const std::string pattern = translate(tr, text);
    // A translated line without a placeholder needs no name, so the home is not searched.
    if (pattern.find("%s") == std::string::npos) return pattern;
    std::shared_ptr<CatData> cat = home != nullptr ? home->get_cat(command.cat_id) : nullptr;
    return format_text(pattern, cat ? cat->name : shown->name);
}

// ---- Message log ------------------------------------------------------------------------------

void MessageLog::add(std::string_view line) {
    if (_count == MAX_LINES) {
        // When full, the oldest slot takes the new line and _first moves on. From _first 0, the
        // line lands in slot 0 and _first becomes 1, so line(4) finds it at (1 + 4) % 5 = 0.
        _lines[_first].assign(line);
        _first = (_first + 1) % MAX_LINES;
    } else {
        _lines[(_first + _count) % MAX_LINES].assign(line);
        ++_count;
    }
    _seconds = 0.0;
}

void MessageLog::toggle() {
    _unfolded = !_unfolded;
    _seconds = 0.0;
}

bool MessageLog::step(double dt) {
    // Time stands still while unfolded, and once the limit is reached later calls return false, so
    // the true below comes once per showing.
    if (_unfolded || _seconds >= SHOW_SECONDS) return false;
    _seconds += dt;
    return _seconds >= SHOW_SECONDS;
}

void MessageLog::text(std::string& out) const {
    out.clear();
    // Keeps _count - 1 below from wrapping around on an empty log.
    if (_count == 0) return;
    if (!_unfolded) {
        out.append(line(_count - 1));
        return;
    }
    for (std::size_t i = 0; i < _count; ++i) {
        if (i > 0) out += '\n';
        out.append(line(i));
    }
}

// ---- Back key ---------------------------------------------------------------------------------

BackStep back_step(const OpenPanels& open) {
    if (open.diary) return BackStep::CloseDiary;
    if (open.new_cat) return BackStep::CloseNewCat;
    if (open.options) return BackStep::CloseOptions;
    if (open.menu) return BackStep::MenuBack;
    // Tested after the menu, so a menu opened during an activity closes first and the activity
    // goes on.
    if (open.prompt_mode) return BackStep::LeaveActivity;
    return BackStep::OpenMenu;
}

}  // namespace fellnest
