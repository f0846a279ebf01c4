/*
 * Turns what is known about the player's return into one line of text. `greeting_text` tries its
 * cases in order and returns at the first that fits, with `duration_text` wording the absence.
 * Patterns are translated before values go in, so a translation must keep the placeholders.
 */
#include "game/home/greeting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/io/log.h"
#include "game/data/cat_data.h"

namespace fellnest {

std::string duration_text(double seconds, const TranslateFn& tr) {
    // NaN fails every comparison, so it lands on 0 with the negative times.
    // Infinity and absurd clock jumps stay within what the integer holds.
    const double whole = seconds > 0.0 ? std::floor(std::min(seconds, 1e15)) : 0.0;
    // Whole minutes drop the spare seconds: 3725 s is 62 minutes, which reads "1 Std. 2 Min.". The
    // cap of 1e15 fits easily in 64 bits.
    const std::int64_t minutes = static_cast<std::int64_t>(whole) / 60;
    if (minutes < 60) return format_text(translate(tr, "%d Min."), minutes);
    const std::int64_t hours = minutes / 60;
    if (hours < 24) return format_text(translate(tr, "%d Std. %d Min."), hours, minutes % 60);
    const std::int64_t days = hours / 24;
    if (days == 1) return translate(tr, "1 Tag");
    return format_text(translate(tr, "%d Tage"), days);
}

std::string greeting_text(const GreetingFacts& facts, const TranslateFn& tr) {
    if (!facts.welcome_note.empty()) return std::string(facts.welcome_note);
    if (facts.night_together && facts.first_cat != nullptr) {
        // The added sentence brings its own leading space, so an empty one leaves no gap at the
        // end.
        const std::string still = facts.first_cat->is_sleeping ? translate(tr, " Er schläft noch.") : std::string();
        return format_text(translate(tr, "Guten Morgen! %s hat die ganze Nacht an dich gekuschelt geschlafen.%s"),
                           facts.first_cat->name, still);
    }
    if (facts.away_seconds >= GREETING_AWAY_SECONDS) {
        return format_text(translate(tr, "Willkommen zurück! Du warst %s weg."),
                           duration_text(facts.away_seconds, tr));
    }
    if (facts.first_cat != nullptr) {
        return format_text(translate(tr, "Hallo! Das ist %s."), facts.first_cat->name);
    }
    return {};
}

}  // namespace fellnest
