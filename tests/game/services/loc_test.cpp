/*
 * Checks text lookup against small tables written to a temporary directory, and in the last test
 * against the game's own table. The German text is itself the key, so anything that cannot be
 * translated comes back unchanged. The tests load a table, pick a locale and then look texts up,
 * while a log that collects its messages shows whether loading complained.
 */
#include "game/services/loc.h"

#include <gtest/gtest.h>

#include "game/data/cat_data.h"
#include "game/data/personality.h"
#include "support/temp_dir.h"

namespace fellnest {
namespace {

using testing::TempDir;

// The log's callback keeps a pointer to this object, so a fixture must not be copied or moved.
struct LocFixture {
    TempDir res;
    RealFileSystem fs;
    std::vector<std::string> warnings;
    Log log{[this](LogLevel level, std::string_view text) {
        if (level != LogLevel::Info) warnings.emplace_back(text);
    }};
    Loc loc;

    // A failed ASSERT leaves only this helper, not the calling test, which then runs on without a
    // table.
    void store_english(const std::string& json) {
        ASSERT_TRUE(fs.make_dirs(res / "i18n"));
        ASSERT_TRUE(fs.write_file(Loc::table_path(res.path(), "en"), json));
    }
};

TEST(Loc, LooksUpTextsByContextAndFallsBackToTheGerman) {
    LocFixture f;
    f.store_english(R"({
        "": {"Hoch": "High", "Katze": "Cat", "Leer": ""},
        "Charakter": {"Ausgeglichen": "Balanced", "Hoch": "Upbeat"},
        "Kaputt": "kein Objekt"
    })");
    f.loc.load_tables(f.fs, f.res.path(), f.log);
    EXPECT_EQ(f.warnings.size(), 2u);  // the empty translation and the context that is no object

    f.loc.set_locale("en_GB");
    EXPECT_EQ(f.loc.language(), "en");
    EXPECT_FALSE(f.loc.is_german());
    struct Case {
        const char* text;
        const char* context;
        const char* shown;
    };
    // A context does not fall back to the general one: "Katze" is known as "Cat" under "", yet
    // asking for it under "Charakter" gives the German.
    const Case cases[] = {
        {"Hoch", "", "High"},
        {"Hoch", "Charakter", "Upbeat"},
        {"Ausgeglichen", "Charakter", "Balanced"},
        {"Ausgeglichen", "", "Ausgeglichen"},  // only known in its context
        {"Katze", "Charakter", "Katze"},
        {"Unbekannt %d", "", "Unbekannt %d"},
        {"Leer", "", "Leer"},  // an empty translation never blanks a label
    };
    for (const Case& c : cases) EXPECT_EQ(f.loc.t(c.text, c.context), c.shown) << c.text << "|" << c.context;

    f.loc.set_locale("de-AT");
    EXPECT_TRUE(f.loc.is_german());
    EXPECT_EQ(f.loc.t("Hoch"), "Hoch");
}

TEST(Loc, AMissingOrBrokenTableIsAWarningAndTheGameStaysGerman) {
    // No file, text that is not JSON, and valid JSON that is no object. The cast gives the list
    // one element type, which a bare nullptr would prevent.
    for (const char* json : {static_cast<const char*>(nullptr), "{ not json", "[1, 2]"}) {
        LocFixture f;
        if (json != nullptr) f.store_english(json);
        f.loc.load_tables(f.fs, f.res.path(), f.log);
        EXPECT_EQ(f.warnings.size(), 1u) << (json ? json : "missing");
        f.loc.set_locale("en");
        // The chosen language stays "en" even without a table; only the texts are German.
        EXPECT_EQ(f.loc.language(), "en");
        EXPECT_EQ(f.loc.t("Hoch"), "Hoch");
    }
}

TEST(Loc, SystemLanguageIsTheFirstPreferenceWhenTheGameSpeaksIt) {
    struct Case {
        std::vector<Locale> preferred;
        const char* language;
    };
    // Codes match in either case, and anything but German in first place, or an empty list, gives
    // "en".
    const Case cases[] = {
        {{{"fr", "FR"}}, "en"},
        {{{"de", "CH"}}, "de"},
        {{{"EN", "US"}, {"de", "DE"}}, "en"},
        {{{"fr", "FR"}, {"de", "DE"}}, "en"},  // the system's own language decides
        {{}, "en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Loc::system_language_of(c.preferred), c.language);
        EXPECT_EQ(Loc(c.preferred).system_language(), c.language);
    }
}

TEST(Loc, TheShippedTableTranslatesTheCharacterTitles) {
    RealFileSystem fs;
    std::vector<std::string> warnings;
    Log log([&](LogLevel, std::string_view text) { warnings.emplace_back(text); });
    Loc loc;
    loc.load_tables(fs, FELLNEST_RES_SOURCE, log);
    // GoogleTest evaluates the streamed part only on failure, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    loc.set_locale("en");

    CatData cat;
    EXPECT_EQ(Personality::title(cat, loc.translator()), "Balanced");
    // One trait near each end of its range gives a title of two parts. The same cat is then titled
    // again in German.
    cat.genes["sex"] = Value("f");
    cat.personality.cuddly = 0.95;
    cat.personality.active = 0.1;
    EXPECT_EQ(Personality::title(cat, loc.translator()), "Cuddle cat · Lazybones");
    loc.set_locale("de");
    EXPECT_EQ(Personality::title(cat, loc.translator()), "Schmusekatze · Faulpelz");
}

}  // namespace
}  // namespace fellnest
