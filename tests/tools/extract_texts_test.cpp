/*
 * Feeds small C++ snippets to scan_source and hand-made finds to check_texts, and compares the
 * complete results. Between them the tests cover what counts as a translation call, which calls
 * are only noted, and how finds are matched with table entries by context.
 */
#include "tools/extract_texts/scanner.h"

#include <gtest/gtest.h>

#include <ostream>

namespace fellnest::extract {

// gtest finds this through the namespace of FoundText when it prints a failed comparison, so it
// has to stay outside the unnamed namespace below.
void PrintTo(const FoundText& f, std::ostream* os) {
    *os << f.file << ":" << f.line << " [" << f.context << "] \"" << f.text << "\"";
}

namespace {

TEST(ExtractTexts, FindsEveryTranslatedLiteralAndNothingElse) {
    const std::string source = R"SRC(#include "game/x.h"  // t("include is no text")
// loc.t("in a line comment") \
   t("still in the comment")
/* tr("in a block
   comment") */
int n = 1'000'000 + 0x1'F;     // digit separators are no character literals
char q = '"';                  // nor is a quote in a character literal
const char* s = "t(\"inside a literal\")";
auto a = loc.t("Hallo");
auto b = _loc->t("Hoch", "Charakter");
auto c = t ( "Schlaf" "en" ) ;
auto d = tr("Sag \"Miau\"\n", u8"Kätzchen");
auto e = translate(tr, "Ausgeglichen", "Charakter");
auto f = translate(pick(x, y), "Mit Komma");
constexpr auto g = tr_noop("Niedrig");
auto h = tr_noop("Klette", "Spitzname");
auto i = t(R"(Roh "mit" \n)");
auto j = t(R"xy(a )" b)xy");
auto k = set_t("not a call of t");
auto l = t(label);
auto m = translate(tr, candidates[0].label);
std::string t(std::string_view text, std::string_view context = {}) const;
auto n2 = t("Letzte\x21 \u00fc \101");
)SRC";
    std::vector<std::string> notes;
    const std::vector<FoundText> found = scan_source(source, "x.cpp", &notes);
    const std::vector<FoundText> expected = {
        {"Hallo", "", "x.cpp", 9},
        {"Hoch", "Charakter", "x.cpp", 10},
        {"Schlafen", "", "x.cpp", 11},
        {"Sag \"Miau\"\n", "Kätzchen", "x.cpp", 12},
        {"Ausgeglichen", "Charakter", "x.cpp", 13},
        {"Mit Komma", "", "x.cpp", 14},
        {"Niedrig", "", "x.cpp", 15},
        {"Klette", "Spitzname", "x.cpp", 16},
        {"Roh \"mit\" \\n", "", "x.cpp", 17},
        {"a )\" b", "", "x.cpp", 18},
        {"Letzte! ü A", "", "x.cpp", 23},
    };
    EXPECT_EQ(found, expected);
    // Calls whose text is a variable, and the declaration of t itself, must be passed over without
    // a note. The message is evaluated only on failure, when notes has a first element.
    EXPECT_TRUE(notes.empty()) << notes.front();
}

TEST(ExtractTexts, NotesCallsItCannotReadWhole) {
    std::vector<std::string> notes;
    const auto found = scan_source(
        "auto a = t(\"Zeile\", context);\n"
        "auto b = t(\"Hallo \" + name);\n"
        "auto c = t(\"gut\");\n",
        "y.cpp", &notes);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, "gut");
    ASSERT_EQ(notes.size(), 2u);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(notes[0].rfind("y.cpp:1: ", 0), 0u) << notes[0];
    EXPECT_EQ(notes[1].rfind("y.cpp:2: ", 0), 0u) << notes[1];
}

TEST(ExtractTexts, CheckFindsMissingTextsByContextAndUnusedEntries) {
    TranslationTable table;
    table.add("Hoch", "", "High");
    table.add("Ausgeglichen", "Charakter", "Balanced");
    table.add("Alt", "", "Old");
    const std::vector<FoundText> found = {
        {"Hoch", "", "a.cpp", 1},
        {"Hoch", "Grafik", "a.cpp", 2},        // known, but not in this context
        {"Ausgeglichen", "Charakter", "b.cpp", 3},
        {"Neu", "", "b.cpp", 4},
    };
    // "Hoch" exists without a context, but that does not satisfy its use under "Grafik": the pair
    // has to match exactly. Unused entries come back as (context, text), the reverse of the order
    // add takes.
    const CheckResult r = check_texts(found, table);
    EXPECT_EQ(r.missing, (std::vector<FoundText>{found[1], found[3]}));
    EXPECT_EQ(r.unused, (std::vector<std::pair<std::string, std::string>>{{"", "Alt"}}));
}

}  // namespace
}  // namespace fellnest::extract
