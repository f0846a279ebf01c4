// The models behind the display's controls: bar colours, the portrait, failure lines, the
// message log and the back-key order. No fonts, no screen.
#include "game/ui/hud_model.h"

#include <gtest/gtest.h>

#include <string>

#include "base/value.h"
#include "game/data/cat_data.h"
#include "game/data/home_data.h"
#include "game/sim/command.h"
#include "game/ui/theme.h"

namespace fellnest {
namespace {

// Each limit belongs to the band above it: 24.9 is still low while 25.0 is already middle, and
// 49.9 is middle while 50.0 is good. A change from < to <= in the model would fail here.
TEST(NeedBars, ColourChangesBelow25AndBelow50) {
    struct Case {
        double value;
        glm::vec4 color;
    };
    for (const Case& c : {Case{0.0, NEED_LOW}, Case{24.9, NEED_LOW}, Case{25.0, NEED_MIDDLE}, Case{49.9, NEED_MIDDLE},
                          Case{50.0, NEED_GOOD}, Case{100.0, NEED_GOOD}}) {
        EXPECT_EQ(need_bar_color(c.value), c.color) << c.value;
    }
}

// The letter is a whole UTF-8 character, not a byte, and upper case is no fixed offset: "ł" U+0142
// goes to U+0141, but "ÿ" U+00FF to U+0178. "ß" and the cat emoji come back unchanged.
TEST(PortraitLetter, TheFirstWholeCharacterInUpperCase) {
    struct Case {
        const char* name;
        const char* letter;
    };
    // The literal "\xff" "bad" is split because b, a and d are hex digits and would otherwise join
    // the escape. The byte 0xFF cannot start a UTF-8 character, so the badge shows U+FFFD, the
    // bytes EF BF BD.
    for (const Case& c : {Case{"brumo", "B"}, Case{"Mila", "M"}, Case{"ömer", "Ö"}, Case{"élan", "É"},
                          Case{"łucja", "Ł"}, Case{"ÿvonne", "Ÿ"}, Case{"ßara", "ß"}, Case{"жучка", "Ж"},
                          Case{"🐱 Kitty", "🐱"}, Case{"\xff" "bad", "\xEF\xBF\xBD"}, Case{"", ""}}) {
        EXPECT_EQ(first_letter_upper(c.name), c.letter) << c.name;
    }
}

// A cat of the given coat: x alleles ("O o" for a tortoiseshell) and white ("S S" for high white).
CatData cat_with(const char* name, const char* sex, std::initializer_list<const char*> x,
                 std::initializer_list<const char*> white, const char* dilute = "D") {
    CatData cat;
    cat.name = name;
    Value g = Value::object();
    g["sex"] = Value(sex);
    Value xs = Value::array();
    for (const char* a : x) xs.push_back(Value(a));
    g["x"] = xs;
    Value ws = Value::array();
    for (const char* a : white) ws.push_back(Value(a));
    g["white"] = ws;
    // One argument fills both dilute places, so "d" gives a cat with two recessive alleles and the
    // default "D" an undiluted one. The x list is passed as it is: one allele for the toms here,
    // two for the females.
    Value d = Value::array();
    d.push_back(Value(dilute));
    d.push_back(Value(dilute));
    g["dilute"] = d;
    cat.genes = g;
    return cat;
}

// Takes the second entry of the phenotype's list under `key` as an opaque colour. The expected
// colours come from the phenotype itself, so these tests hold when pigment values change and check
// just which pigment the portrait picks.
glm::vec4 tip_of(const CatData& cat, const char* key) {
    const Value p = cat.phenotype();
    const Value::Array& tip = array_of(p, key)[1].as_array();
    return {static_cast<float>(tip[0].as_number()), static_cast<float>(tip[1].as_number()),
            static_cast<float>(tip[2].as_number()), 1.0f};
}

// Compares channel by channel with a small tolerance, since the colours pass from double to float
// and may be blended on the way.
void expect_near(glm::vec4 a, glm::vec4 b) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 1e-5f) << "channel " << i;
}

// Without an O allele the coat takes the "eu" colour. The name is given in lower case to show that
// the portrait uses the same upper-case rule as the badge letter: "luna" gives "L".
TEST(Portrait, BlackCoatWithALightRimAndALightLetter) {
    const CatData black = cat_with("luna", "f", {"o", "o"}, {"s", "s"});
    const PortraitLook look = portrait_look(black);
    expect_near(look.coat, tip_of(black, "eu"));
    EXPECT_EQ(look.border, PORTRAIT_RIM);
    EXPECT_EQ(look.letter_color, PORTRAIT_LIGHT_LETTER);
    EXPECT_EQ(look.letter, "L");
}

// One O is enough for a tom, and the coat then comes from "ph". The diluted coat is light, so the
// letter changes to the dark ink; the rim stays the usual one.
TEST(Portrait, OrangeCoatFromTheOrangePigment) {
    const CatData red = cat_with("Rufus", "m", {"O"}, {"s", "s"}, "d");  // a cream tom: a light coat
    const PortraitLook look = portrait_look(red);
    expect_near(look.coat, tip_of(red, "ph"));
    EXPECT_EQ(look.border, PORTRAIT_RIM);
    EXPECT_EQ(look.letter_color, ui_colors::INK);
}

// With O and o together the coat stays "eu", and the "ph" colour replaces PORTRAIT_RIM as the
// border.
TEST(Portrait, TortoiseshellWearsItsOrangeAsTheRim) {
    const CatData tortie = cat_with("Tessa", "f", {"O", "o"}, {"s", "s"});
    const PortraitLook look = portrait_look(tortie);
    expect_near(look.coat, tip_of(tortie, "eu"));
    expect_near(look.border, tip_of(tortie, "ph"));
}

// The three cats differ in name and white alleles alone, so a difference in coat can come just
// from the white. One S leaves the colour as it was; two blend it towards PORTRAIT_WHITE by
// PORTRAIT_WHITE_BLEND.
TEST(Portrait, TwoWhiteSpottingAllelesMakeAPalerBadgeOneDoesNot) {
    const CatData solid = cat_with("A", "f", {"o", "o"}, {"s", "s"});
    const CatData bicolour = cat_with("B", "f", {"o", "o"}, {"S", "s"});
    const CatData van = cat_with("C", "f", {"o", "o"}, {"S", "S"});
    // Makes sure that two S alleles really exceed the threshold. Otherwise the last check would
    // fail because of the genetics and not because of the portrait.
    ASSERT_GT(real_at(van.phenotype(), "white", 0.0), PORTRAIT_WHITE_ABOVE);
    const glm::vec4 base = portrait_look(solid).coat;
    expect_near(portrait_look(bicolour).coat, base);
    expect_near(portrait_look(van).coat, glm::mix(base, PORTRAIT_WHITE, PORTRAIT_WHITE_BLEND));
}

TEST(Portrait, AnEmptyNameShowsNoLetter) {
    const CatData nameless = cat_with("", "m", {"o"}, {"s", "s"});
    EXPECT_EQ(portrait_look(nameless).letter, "");
}

// ---- Failure lines ----------------------------------------------------------------------------

class FailureLines : public ::testing::Test {
protected:
    void SetUp() override {
        auto brumo = std::make_shared<CatData>();
        brumo->id = "brumo";
        brumo->name = "Brumo";
        auto mila = std::make_shared<CatData>();
        mila->id = "mila";
        mila->name = "Mila";
        home.cats = {brumo, mila};
        // A plain pointer into a cat that home.cats keeps alive. Brumo is the shown cat in these
        // tests until one of them sets it to null.
        shown = brumo.get();
    }
    // The type is "play" even for the hunger and water cases, so the wording there follows from
    // the reaction and not from the kind of command.
    static Command command_for(const char* cat_id) {
        Command c;
        c.type = "play";
        c.cat_id = cat_id;
        return c;
    }
    // An empty translate function leaves the German source text as it is.
    std::string line(const char* cat_id, CommandResult result, const TranslateFn& tr = {}) {
        return failure_line(command_for(cat_id), result, &home, shown, tr);
    }
    HomeData home;
    const CatData* shown = nullptr;
};

// Brumo is on display throughout, yet Mila's failures carry her name: it is looked up in the home
// by the command's cat_id.
TEST_F(FailureLines, NameTheCommandedCatNotTheShownOne) {
    EXPECT_EQ(line("mila", failure(Reaction::Sleeping)), "Mila schläft gerade.");
    EXPECT_EQ(line("brumo", failure(Reaction::NotHungry)), "Brumo hat gerade keinen Hunger.");
    EXPECT_EQ(line("mila", failure(Reaction::NotThirsty)), "Mila hat gerade keinen Durst.");
    EXPECT_EQ(line("mila", failure(Reaction::TooTired)), "Mila ist zu müde zum Spielen.");
}

TEST_F(FailureLines, EmptyWaterNamesNoCat) {
    EXPECT_EQ(line("mila", failure(Reaction::WaterEmpty)), "Der Wassernapf ist leer.");
}

TEST_F(FailureLines, ACatNotInTheHomeTakesTheShownCatsName) {
    EXPECT_EQ(line("stranger", failure(Reaction::Sleeping)), "Brumo schläft gerade.");
}

// Four ways to get an empty line: a success, two reactions that have no text, and no shown cat. In
// the last case Mila is still in the home and asleep would have a text, so the missing shown cat
// alone silences it.
TEST_F(FailureLines, SuccessesOtherFailuresAndNoShownCatLeaveNoLine) {
    EXPECT_EQ(line("mila", success(Reaction::Play)), "");
    EXPECT_EQ(line("mila", failure(Reaction::BowlEmpty)), "");
    EXPECT_EQ(line("mila", failure(Reaction::Unknown)), "");
    shown = nullptr;
    EXPECT_EQ(line("mila", failure(Reaction::Sleeping)), "");
}

TEST_F(FailureLines, TheTextIsTranslatedBeforeTheNameGoesIn) {
    // Knows just the text that still holds "%s". Were the name put in first, "Mila schläft
    // gerade." would not match and the line would stay German.
    const TranslateFn english = [](std::string_view text, std::string_view) {
        return text == "%s schläft gerade." ? std::string("%s is asleep right now.") : std::string(text);
    };
    EXPECT_EQ(line("mila", failure(Reaction::Sleeping), english), "Mila is asleep right now.");
}

// ---- Message log ------------------------------------------------------------------------------

std::string text_of(const MessageLog& log) {
    std::string s;
    log.text(s);
    return s;
}

TEST(MessageLog, SixLinesKeepTheLastFiveAndTheFoldedLogShowsTheNewestFor8Seconds) {
    MessageLog log;
    for (int i = 1; i <= 6; ++i) log.add("line " + std::to_string(i));
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log.line(0), "line 2");
    EXPECT_EQ(text_of(log), "line 6");
    EXPECT_TRUE(log.text_shown());

    int gone = 0;
    // step() answers true just in the step in which the text disappears. 479 steps of 1/60 s make
    // about 7.98 s, so none may report it yet.
    for (int frame = 0; frame < 479; ++frame) gone += log.step(1.0 / 60.0) ? 1 : 0;
    EXPECT_EQ(gone, 0);
    EXPECT_TRUE(log.text_shown());
    // The extra 1e-9 makes up for rounding in the sum of 480 small steps, which could otherwise
    // end a hair below 8.
    EXPECT_TRUE(log.step(1.0 / 60.0 + 1e-9));  // 8 s reached
    EXPECT_FALSE(log.text_shown());
    EXPECT_FALSE(log.step(1.0));  // said once
    // The panel with its toggle stays.
    EXPECT_TRUE(log.panel_shown(false));

    log.toggle();
    EXPECT_TRUE(log.unfolded());
    EXPECT_EQ(text_of(log), "line 2\nline 3\nline 4\nline 5\nline 6");
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(log.step(1.0));
    EXPECT_TRUE(log.text_shown());  // unfolded, it never disappears
}

// "b" arrives after 7 s and sets the time back, so 7 s more, 14 in all, still show it; the eighth
// second since "b" hides it.
TEST(MessageLog, ANewLineOrFoldingStartsTheShowingTimeAnew) {
    MessageLog log;
    log.add("a");
    log.step(7.0);
    log.add("b");
    EXPECT_FALSE(log.step(7.0));
    EXPECT_TRUE(log.text_shown());
    EXPECT_TRUE(log.step(1.0));
    log.toggle();
    log.toggle();  // folded again: the newest line shows once more
    EXPECT_TRUE(log.text_shown());
    EXPECT_EQ(text_of(log), "b");
}

// The argument of panel_shown is the clear view. It hides a panel that has lines, while an empty
// log has no panel either way.
TEST(MessageLog, AnEmptyLogShowsNoPanelAndAClearViewHidesIt) {
    MessageLog log;
    EXPECT_FALSE(log.panel_shown(false));
    EXPECT_EQ(text_of(log), "");
    log.add("x");
    EXPECT_TRUE(log.panel_shown(false));
    EXPECT_FALSE(log.panel_shown(true));
}

// ---- Back key ---------------------------------------------------------------------------------

TEST(BackKey, TheFirstOpenThingInOrderForEveryCombination) {
    // Counts through all 32 combinations of the five flags, one bit for each. Bits 12, options
    // over the menu, expect CloseOptions; bits 24, menu and prompt mode, expect MenuBack; bits 0
    // expect OpenMenu.
    for (int bits = 0; bits < 32; ++bits) {
        OpenPanels open;
        open.diary = (bits & 1) != 0;
        open.new_cat = (bits & 2) != 0;
        open.options = (bits & 4) != 0;
        open.menu = (bits & 8) != 0;
        open.prompt_mode = (bits & 16) != 0;
        BackStep expected = BackStep::OpenMenu;
        if (open.diary) {
            expected = BackStep::CloseDiary;
        } else if (open.new_cat) {
            expected = BackStep::CloseNewCat;
        } else if (open.options) {
            expected = BackStep::CloseOptions;
        } else if (open.menu) {
            expected = BackStep::MenuBack;
        } else if (open.prompt_mode) {
            expected = BackStep::LeaveActivity;
        }
        EXPECT_EQ(back_step(open), expected) << "open panels " << bits;
    }
}

}  // namespace
}  // namespace fellnest
