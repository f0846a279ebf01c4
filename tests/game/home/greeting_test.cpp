// The home scene's greeting: which rule speaks, and how an absence is put into words.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/data/cat_data.h"
#include "game/home/greeting.h"

namespace fellnest {
namespace {

// Seconds are floored to whole minutes, and negative or NaN input counts as zero. Below an hour
// only minutes show, below a day hours and minutes, and from 24 h on days alone, so 25 h reads as
// one day and its extra hour is dropped.
TEST(DurationText, WholeUnitsRoundedDown) {
    struct Case {
        double seconds;
        const char* text;
    };
    // The fifth row is 7259 s: 120 full minutes with 59 s left over, so the minutes must carry
    // into "2 Std. 0 Min." and not stop at 60.
    const Case cases[] = {
        {59.0, "0 Min."},
        {60.0, "1 Min."},
        {59 * 60 + 59.0, "59 Min."},
        {3600.0, "1 Std. 0 Min."},
        {3600.0 + 61 * 60 - 1, "2 Std. 0 Min."},
        {24 * 3600.0 - 1, "23 Std. 59 Min."},
        {24 * 3600.0, "1 Tag"},
        {25 * 3600.0, "1 Tag"},
        {49 * 3600.0, "2 Tage"},
        {-5.0, "0 Min."},
        {std::numeric_limits<double>::quiet_NaN(), "0 Min."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(duration_text(c.seconds, {}), c.text);
    }
}

TEST(DurationText, UnitsPassThroughTheTranslation) {
    // The lookup receives the pattern with its %d still in place, so the numbers go in after
    // translation. Text it doesn't know comes back unchanged.
    const TranslateFn english = [](std::string_view text, std::string_view) -> std::string {
        if (text == "%d Std. %d Min.") return "%d h %d min";
        if (text == "%d Tage") return "%d days";
        return std::string(text);
    };
    EXPECT_EQ(duration_text(2 * 3600.0 + 5 * 60, english), "2 h 5 min");
    EXPECT_EQ(duration_text(72 * 3600.0, english), "3 days");
}

// The order is note, night together, absence of 60 s or more, the cat's introduction, then empty
// text. A night without a cat falls through to the later rules.
TEST(GreetingText, FirstRuleThatApplies) {
    CatData brumo;
    brumo.name = "Brumo";
    struct Case {
        const char* name;
        const char* note;
        double away;
        const CatData* cat;
        const char* text;
        // The default lets rows that don't concern the night leave this field out.
        bool night = false;
    };
    const Case cases[] = {
        {"note wins over everything", "Mila wohnt jetzt bei dir!", 7200.0, &brumo, "Mila wohnt jetzt bei dir!"},
        {"59 s is no absence", "", 59.0, &brumo, "Hallo! Das ist Brumo."},
        {"60 s is one", "", 60.0, &brumo, "Willkommen zurück! Du warst 1 Min. weg."},
        {"25 h", "", 25 * 3600.0, &brumo, "Willkommen zurück! Du warst 1 Tag weg."},
        {"49 h", "", 49 * 3600.0, &brumo, "Willkommen zurück! Du warst 2 Tage weg."},
        {"absence without cats", "", 120.0, nullptr, "Willkommen zurück! Du warst 2 Min. weg."},
        {"no cats, just left", "", 10.0, nullptr, ""},
        {"a night together wins over an absence", "", 7200.0, &brumo,
         "Guten Morgen! Brumo hat die ganze Nacht an dich gekuschelt geschlafen.", true},
        {"note wins over a night together", "Mila wohnt jetzt bei dir!", 0.0, &brumo, "Mila wohnt jetzt bei dir!", true},
        {"a night together needs a cat", "", 0.0, nullptr, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh facts for each row keep one case from leaking into the next.
        GreetingFacts facts;
        facts.welcome_note = c.note;
        facts.away_seconds = c.away;
        facts.first_cat = c.cat;
        facts.night_together = c.night;
        EXPECT_EQ(greeting_text(facts, {}), c.text);
    }
}

TEST(GreetingText, MorningSaysWhenTheCatStillSleeps) {
    CatData brumo;
    brumo.name = "Brumo";
    // This flag alone adds the closing sentence; the table above expects the same greeting without
    // it.
    brumo.is_sleeping = true;
    GreetingFacts facts;
    facts.first_cat = &brumo;
    facts.night_together = true;
    EXPECT_EQ(greeting_text(facts, {}),
              "Guten Morgen! Brumo hat die ganze Nacht an dich gekuschelt geschlafen. Er schläft noch.");
}

}  // namespace
}  // namespace fellnest
