/*
 * Checks parse_ini, which turns INI text into sections of typed values and lists the lines it had
 * to skip, and to_ini, which writes such a document as text. A file with broken lines shows that
 * the good lines around them survive, and single lines show how a value gets its type. A round
 * trip of awkward values then shows that what one function writes, the other reads back. Entries
 * above any header live in the section with the empty name.
 */
#include "engine/io/ini.h"

#include <gtest/gtest.h>

#include <limits>

namespace fellnest {
namespace {

TEST(Ini, ReadsAHandEditedFileAndSkipsOnlyTheBrokenLines) {
    // The numbers on the right are the line numbers expected in skipped_lines, counted from 1. The
    // byte order mark must not end up in the first key, nor the carriage return in its value.
    const std::string text =
        "\xEF\xBB\xBF"
        "top = 1\r\n"                       // 1: above any header
        "; a comment\r\n"                   // 2
        "\r\n"                              // 3
        "  [graphics]  ; after a header\n"  // 4
        "quality = \"high\"\n"              // 5
        "no equals sign\n"                  // 6: broken
        "= 5\n"                             // 7: broken, no key
        "fps_limit=30\n"                    // 8
        "[sound\n"                          // 9: broken header, stays in graphics
        "   # indented comment\n"           // 10
        "fps_limit = 60   ; the last one wins\n"  // 11
        "title=\"unclosed\n"                // 12: broken
        "name=\"a\" b\n"                    // 13: broken, text after the quote
        "[]\n"                              // 14: broken
        "[sound]\n"                         // 15
        "volume=0.25\n"                     // 16
        "[graphics]\n"                      // 17: same section again
        "show_fps=true";                    // 18: no final line end
    const IniParse p = parse_ini(text);

    // Blank lines and comments count as lines but are not reported as skipped.
    EXPECT_EQ(p.skipped_lines, (std::vector<int>{6, 7, 9, 12, 13, 14}));
    // The second [graphics] goes on with the first one, and the broken headers create no section.
    ASSERT_EQ(p.document.sections().size(), 3u);
    EXPECT_EQ(p.document.sections()[0].name, "");
    EXPECT_EQ(p.document.sections()[1].name, "graphics");
    EXPECT_EQ(p.document.sections()[2].name, "sound");

    EXPECT_EQ(*p.document.find("", "top"), Value(1));
    EXPECT_EQ(*p.document.find("graphics", "quality"), Value("high"));
    EXPECT_EQ(*p.document.find("graphics", "fps_limit"), Value(60));
    EXPECT_EQ(*p.document.find("graphics", "show_fps"), Value(true));
    EXPECT_EQ(*p.document.find("sound", "volume"), Value(0.25));
    // A line with an unclosed quote is dropped whole rather than stored as text.
    EXPECT_EQ(p.document.find("graphics", "title"), nullptr);
    EXPECT_EQ(p.document.find("graphics", "volume"), nullptr);
    EXPECT_EQ(p.document.sections()[1].entries.size(), 3u);  // quality, fps_limit, show_fps
}

TEST(Ini, GivesEachValueItsType) {
    struct Case {
        const char* line;
        Value expected;
    };
    // Text without quotes becomes a bool, an integer or a real only if the whole of it is one, so
    // 12abc stays text. Quotes force text, even around true or 60. Backslashes are doubled for
    // C++: the file has \q, an unknown escape, which is kept with its backslash.
    const Case cases[] = {
        {"v=60", Value(60)},
        {"v=-3", Value(-3)},
        {"v=+7", Value(7)},
        {"v=0.8", Value(0.8)},
        {"v=1e3", Value(1000.0)},
        {"v=true", Value(true)},
        {"v=false ; off", Value(false)},
        {"v=\"true\"", Value("true")},
        {"v=\"60\"", Value("60")},
        {"v=\"\"", Value("")},
        {"v=", Value("")},
        {"v=hello world", Value("hello world")},
        {"v=1e999", Value("1e999")},  // out of range: no number
        {"v=nan", Value("nan")},
        {"v=12abc", Value("12abc")},
        {"v=\"a \\\"b\\\" \\\\ c\\nd\"", Value("a \"b\" \\ c\nd")},
        {"v=\"keeps ; and # inside\"", Value("keeps ; and # inside")},
        {"v=\"odd \\q escape\"", Value("odd \\q escape")},
        {"v=\"Grüße\"", Value("Grüße")},
    };
    for (const Case& c : cases) {
        const IniParse p = parse_ini(c.line);
        EXPECT_TRUE(p.skipped_lines.empty()) << c.line;
        const Value* v = p.document.find("", "v");
        ASSERT_NE(v, nullptr) << c.line;
        EXPECT_EQ(*v, c.expected) << c.line;
    }
}

TEST(Ini, WritesSectionsInOrderAndReadsEveryValueBack) {
    IniDocument doc;
    doc.set("graphics", "quality", Value("high"));
    doc.set("graphics", "fps_limit", Value(60));
    doc.set("sound", "volume", Value(1.0));
    doc.set("sound", "music", Value(0.1));
    doc.set("general", "language", Value(""));
    doc.set("graphics", "fps_limit", Value(30));  // replaced in place
    // Sections come in the order they were first set, not by name. 1.0 keeps its ".0", without
    // which it would read back as the integer 1, and the empty text is written as a pair of
    // quotes.
    EXPECT_EQ(to_ini(doc),
              "[graphics]\n"
              "quality=\"high\"\n"
              "fps_limit=30\n"
              "\n"
              "[sound]\n"
              "volume=1.0\n"
              "music=0.1\n"
              "\n"
              "[general]\n"
              "language=\"\"\n");

    IniDocument tricky;
    // Unescaped, the line break would split the entry in two, and the quotes would end the value
    // early.
    tricky.set("texts", "quotes", Value("say \"hi\"\\ ; # [x]\n\ttab\r"));
    tricky.set("texts", "umlaut", Value("Schmusekätzchen"));
    tricky.set("numbers", "third", Value(1.0 / 3.0));
    tricky.set("numbers", "tiny", Value(5e-324));
    tricky.set("numbers", "huge", Value(1e300));
    // The magnitude of this number, 2^63, does not fit in an int64, so a reader cannot parse the
    // digits as a positive int64 and negate them afterwards.
    tricky.set("numbers", "min", Value(std::numeric_limits<std::int64_t>::min()));
    tricky.set("numbers", "flag", Value(false));
    // Set last, yet it has to be written above the first header: below one it would be read back
    // into that header's section.
    tricky.set("", "loose", Value(2));
    const IniParse back = parse_ini(to_ini(tricky));
    EXPECT_TRUE(back.skipped_lines.empty());
    for (const IniSection& s : tricky.sections()) {
        for (const IniEntry& e : s.entries) {
            const Value* v = back.document.find(s.name, e.key);
            ASSERT_NE(v, nullptr) << s.name << "/" << e.key;
            EXPECT_EQ(*v, e.value) << s.name << "/" << e.key;
        }
    }
}

}  // namespace
}  // namespace fellnest
