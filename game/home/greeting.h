// What the home scene says when it starts: the shelter's welcome note, a welcome back after an
// absence, or a hello from the first cat. Pure functions over the facts, so the home scene only
// gathers them and decides where the line goes.
#pragma once

#include <string>
#include <string_view>

#include "game/data/translate.h"

namespace fellnest {

struct CatData;

// An absence this long (seconds) is worth a welcome back.
inline constexpr double GREETING_AWAY_SECONDS = 60.0;

// How long the player was away, in whole units rounded down: "%d Min." below an hour,
// "%d Std. %d Min." below a day, then "1 Tag" or "%d Tage". Negative or unknown (NaN) times
// count as none.
std::string duration_text(double seconds, const TranslateFn& tr);

struct GreetingFacts {
    std::string_view welcome_note;     // left by the shelter for this start; "" for none
    double away_seconds = 0.0;         // since the save was last written
    const CatData* first_cat = nullptr;  // the home's first cat; null without cats
    // The first cat spent last night snuggled with the player (an inbox event the caller took:
    // take it only when there is no welcome note and the home has cats, or it is lost unread).
    bool night_together = false;
};

// The first of these that applies: the welcome note as it stands; the morning after a night
// together, "Guten Morgen! %s hat die ganze Nacht an dich gekuschelt geschlafen.%s" (with " Er
// schläft noch." while the cat sleeps); "Willkommen zurück! Du warst %s weg." after
// GREETING_AWAY_SECONDS or more; "Hallo! Das ist %s." with the first cat's name.
// "" when none does (a home without cats, just left). The caller clears a note it showed.
std::string greeting_text(const GreetingFacts& facts, const TranslateFn& tr);

}  // namespace fellnest
