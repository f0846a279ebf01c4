/*
 * Runs Story against small JSON files in a temporary folder and then against the story the game
 * ships. The fixture writes the files, builds a Story over a fault-counting file system, and
 * records each announced entry and log line in plain vectors, so a test fires a trigger and
 * compares what was heard, what was logged and what the home now holds. Unlock times live in the
 * current home of the save manager, not in the Story, so the order of creating a home and firing a
 * trigger matters. German text is read at start and a translation on first need, which decides
 * where tests clear the log.
 */
#include "game/services/story.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/json.h"
#include "engine/io/log.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace fellnest {
namespace {

using testing::FaultyFileSystem;
using testing::FsOp;
using testing::TempDir;

// A whole number, so sums such as T0 + 42.0 are exact in a double and stored times can be compared
// by equality.
constexpr double T0 = 1767096000.0;

// Three usable entries, two of them on one trigger, and two elements that are no entries.
constexpr const char* STORY = R"({"entries": [
  {"id": "heimkehr", "trigger": "start", "title": "Angekommen", "text": "Ein neues Zuhause.", "hint": "Fang an."},
  {"trigger": "box", "title": "Ohne id"},
  "kein Eintrag",
  {"id": "schnurren", "trigger": "first_purr", "title": "Das erste Schnurren", "text": "Es brummt.", "hint": "Streicheln."},
  {"id": "brummen", "trigger": "first_purr", "title": "Noch mehr Brummen", "text": "Lauter.", "hint": ""}
]})";
// Gives the first entry in full, the second without its text, and nothing for the third.
constexpr const char* ENGLISH = R"({"entries": [
  {"id": "heimkehr", "title": "Arrived", "text": "A new home.", "hint": "Just begin."},
  {"id": "schnurren", "title": "The first purr", "hint": ""}
]})";

class StoryTest : public ::testing::Test {
protected:
    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. fs wraps real_fs, log writes into lines, clock reads t, and saves uses clock, fs
    // and log, so each must stand below what it refers to.
    TempDir res;
    RealFileSystem real_fs;
    FaultyFileSystem fs{real_fs};
    std::vector<std::string> lines;
    Log log{[this](LogLevel level, std::string_view text) { lines.push_back(log_line(level, text)); }};
    double t = T0;
    // Reads t through the fixture at the time of the call, so a test moves the clock by assigning
    // t and never has to wait.
    GameClock clock{log, [this] { return t; }};
    SaveManager saves{clock, fs, log, res.path() / "user", [] { return 1u; }};
    Loc loc;  // German until a test says otherwise
    std::vector<StoryEntry> heard;

    void SetUp() override {
        put("brumo.json", STORY);
        put("brumo.en.json", ENGLISH);
    }

    std::filesystem::path story_file(const std::string& name) const { return res / "data" / "story" / name; }
    // Writes past fs, so fixture files do not count towards its recorded calls. Opening truncates,
    // so a second put replaces the file, and the temporary stream is closed at the end of the
    // statement, before a story can read the bytes.
    void put(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(story_file(name).parent_path());
        std::ofstream(story_file(name), std::ios::binary) << bytes;
    }
    // Listens before start, so nothing announced from then on is missed. Every story made in one
    // test appends to the same heard list, and files must be in place before the call because
    // start reads the German one.
    std::unique_ptr<Story> started_story() {
        auto s = std::make_unique<Story>(fs, log, clock, saves, res.path(), loc);
        s->entry_unlocked.connect([this](const StoryEntry& e) { heard.push_back(e); });
        s->start();
        return s;
    }
    // A script run: a home of its own with Brumo, and nothing written.
    CatData& brumo() {
        if (saves.home() == nullptr) saves.start(true);
        // Refers to the cat inside the current home, so tests call this anew after a home is
        // started or replaced and do not keep the reference. It needs a home that contains this
        // cat, since the pointer is not checked.
        return *saves.home()->get_cat("brumo");
    }
    static std::vector<std::string> ids(const std::vector<StoryEntry>& list) {
        std::vector<std::string> out;
        for (const StoryEntry& e : list) out.push_back(e.id);
        return out;
    }
    // Matches a whole line, with level prefix and path, not a part of one.
    bool logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

TEST_F(StoryTest, EntriesComeInFileOrderLockedAndElementsWithoutIdAreSkipped) {
    auto story = started_story();
    const std::vector<StoryEntry> list = story->entries("brumo");
    EXPECT_EQ(ids(list), (std::vector<std::string>{"heimkehr", "schnurren", "brummen"}));
    for (const StoryEntry& e : list) EXPECT_DOUBLE_EQ(e.unlocked, 0.0) << e.id;
    EXPECT_EQ(list[1].trigger, "first_purr");
    EXPECT_EQ(list[1].title, "Das erste Schnurren");
    EXPECT_EQ(list[1].hint, "Streicheln.");
    EXPECT_EQ(story->unlocked_count("brumo"), 0);
    // The writer learns which elements were dropped.
    const std::string file = story_file("brumo.json").string();
    // Numbers count from one over all elements, usable or not: the entry with only a trigger and
    // title is 2 and the bare string is 3.
    EXPECT_TRUE(logged("WARNING: Story-Eintrag Nr. 2 ohne id übersprungen: " + file));
    EXPECT_TRUE(logged("WARNING: Story-Eintrag Nr. 3 ohne id übersprungen: " + file));
    EXPECT_TRUE(story->entries("nelka").empty());
}

TEST_F(StoryTest, TwoEntriesWithOneTriggerUnlockTogetherOnceInFileOrder) {
    auto story = started_story();
    t = T0 + 42.0;
    // The argument is evaluated first, so brumo() has created the home before the trigger runs and
    // the times land there.
    story->trigger("first_purr", &brumo());
    ASSERT_EQ(ids(heard), (std::vector<std::string>{"schnurren", "brummen"}));
    EXPECT_DOUBLE_EQ(heard[0].unlocked, T0 + 42.0);
    EXPECT_EQ(heard[0].title, "Das erste Schnurren");

    // Kept in the home, where the next save finds them.
    const Value::Object& unlocks = saves.home()->story_unlocked;
    ASSERT_EQ(unlocks.size(), 2u);
    EXPECT_EQ(unlocks.at("schnurren"), Value(T0 + 42.0));
    EXPECT_EQ(unlocks.at("brummen"), Value(T0 + 42.0));

    // A later clock makes an overwritten time visible: it would read T0 + 100 where the first
    // unlock left T0 + 42.
    t = T0 + 100.0;
    story->trigger("first_purr", &brumo());
    EXPECT_EQ(heard.size(), 2u) << "an unlocked entry is never announced again";
    EXPECT_EQ(unlocks.at("schnurren"), Value(T0 + 42.0));

    // Fetched anew because entries returns a list by value, with the times filled in at the call.
    // The first entry waits for "start", so it stays at 0.
    const std::vector<StoryEntry> list = story->entries("brumo");
    EXPECT_DOUBLE_EQ(list[0].unlocked, 0.0);
    EXPECT_DOUBLE_EQ(list[1].unlocked, T0 + 42.0);
    EXPECT_DOUBLE_EQ(list[2].unlocked, T0 + 42.0);
    EXPECT_EQ(story->unlocked_count("brumo"), 2);
}

TEST_F(StoryTest, OnlyCatsWithAStoryTakePartAndOnlyNamedEventsUnlock) {
    auto story = started_story();
    // A copy, so clearing its story leaves the cat in the home as it was. The call also creates
    // the home that the last check looks into.
    CatData stray = brumo();
    stray.id = "cat_5d";
    stray.story.clear();  // a shelter cat
    story->trigger("first_purr", &stray);
    // "start" does match an entry, so it is the missing cat alone that keeps it locked.
    story->trigger("start", nullptr);
    // An entry whose trigger is missing reads as "" and must not unlock on a nameless event.
    put("brumo.json", R"({"entries": [{"id": "ohne", "title": "Kein Auslöser"}]})");
    auto bare = started_story();
    bare->trigger("", &brumo());
    // The rewritten file has no entry for "box". Both stories report to heard, so one check below
    // covers the two of them.
    bare->trigger("box", &brumo());
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(saves.home()->story_unlocked.empty());
}

TEST_F(StoryTest, UnlocksLiveInTheHomeAndAStartDoesNotRepeatInAnOldHome) {
    auto story = started_story();
    // Before any home the story works on a record of its own that is not kept.
    CatData early = create_brumo("p", T0);
    story->trigger("start", &early);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(story->unlocked_count("brumo"), 1);

    saves.start(true);
    // The same Story object now answers 0 where it answered 1, because it looks up the home on
    // each call.
    EXPECT_EQ(story->unlocked_count("brumo"), 0) << "the new home starts with nothing unlocked";
    story->trigger("start", &brumo());
    EXPECT_EQ(heard.size(), 2u);

    // A home that has seen its first start already: loaded from its dictionary form.
    HomeData old = *HomeData::from_dict(saves.home()->to_dict());
    saves.replace_home(std::move(old));
    // Stays silent only if the unlock time survived the trip through the dictionary; a lost time
    // would make this the third announcement.
    story->trigger("start", &brumo());
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(story->unlocked_count("brumo"), 1);

    // A damaged time counts as locked, and the next trigger mends it.
    saves.home()->story_unlocked["heimkehr"] = Value("gestern");
    EXPECT_EQ(story->unlocked_count("brumo"), 0);
    t = T0 + 5.0;
    story->trigger("start", &brumo());
    EXPECT_EQ(saves.home()->story_unlocked.at("heimkehr"), Value(T0 + 5.0));
}

TEST_F(StoryTest, EnglishOverlayReplacesWhatItHasAndLeavesTheRestGerman) {
    loc.set_locale("en");
    auto story = started_story();
    const std::vector<StoryEntry> list = story->entries("brumo");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].title, "Arrived");
    EXPECT_EQ(list[0].text, "A new home.");
    EXPECT_EQ(list[0].hint, "Just begin.");
    EXPECT_EQ(list[1].title, "The first purr");
    EXPECT_EQ(list[1].text, "Es brummt.") << "a missing field stays German";
    EXPECT_EQ(list[1].hint, "Streicheln.") << "an empty translation is no translation";
    EXPECT_EQ(list[2].title, "Noch mehr Brummen") << "a missing entry stays German";
    EXPECT_EQ(list[2].trigger, "first_purr");

    // The announcement speaks the current language; German shows the file as it is.
    story->trigger("first_purr", &brumo());
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].title, "The first purr");
    loc.set_locale("de");
    EXPECT_EQ(story->entries("brumo")[0].title, "Angekommen");
    // list[0] is the English copy taken before the switch. With German set there is nothing to lay
    // over it, so it comes back unchanged.
    EXPECT_EQ(story->localized("brumo", list[0]).title, "Arrived") << "no German text to fall back on";
}

TEST_F(StoryTest, TheTranslationIsReadOnceOnFirstNeed) {
    loc.set_locale("en");
    auto story = started_story();
    EXPECT_EQ(fs.calls(FsOp::Read), 1) << "only the German file at start";
    for (int i = 0; i < 3; ++i) story->entries("brumo");
    story->trigger("first_purr", &brumo());
    // One German read plus one English read, shared by three listings and an announcement. The
    // save manager uses the same fs, so the count also relies on starting a home without reading
    // through it.
    EXPECT_EQ(fs.calls(FsOp::Read), 2);
}

TEST_F(StoryTest, AMissingOrBrokenTranslationShowsGermanAndSaysSo) {
    struct Case {
        const char* label;
        const char* bytes;  // nullptr: no file
        const char* line;  // the warning, before the path
    };
    const Case cases[] = {
        {"missing", nullptr, "WARNING: Übersetzung der Story fehlt: "},
        {"not JSON", "{\"entries\": [", "WARNING: Übersetzung der Story kaputt (kein gültiges JSON): "},
        {"not an object", "[1, 2]", "WARNING: Übersetzung der Story kaputt (kein gültiges JSON): "},
    };
    loc.set_locale("en");
    for (const Case& c : cases) {
        std::filesystem::remove(story_file("brumo.en.json"));
        if (c.bytes != nullptr) put("brumo.en.json", c.bytes);
        // A new story for each case, since a translation is looked up once and then remembered.
        auto story = started_story();
        lines.clear();  // the German file's own warnings
        EXPECT_EQ(story->entries("brumo")[0].title, "Angekommen") << c.label;
        // Compares the full list, so a second warning for the same file would fail too.
        EXPECT_EQ(lines, std::vector<std::string>{c.line + story_file("brumo.en.json").string()}) << c.label;
    }
    // A code that is no plain language never becomes part of a path.
    loc.set_locale("../de");
    auto story = started_story();
    lines.clear();
    EXPECT_EQ(story->entries("brumo")[0].title, "Angekommen");
    // The warning names only "..", the part before the slash. No line about a missing file may
    // follow it.
    EXPECT_EQ(lines, std::vector<std::string>{"WARNING: Sprachcode für die Story unbrauchbar: „..“"});
}

TEST_F(StoryTest, AMissingOrBrokenStoryLeavesItEmptyAndSaysSo) {
    struct Case {
        const char* label;
        const char* bytes;  // nullptr: no file
        const char* line;
    };
    const Case cases[] = {
        {"missing", nullptr, "WARNING: Story fehlt: "},
        {"not JSON", "{\"entries\": [{\"id\": ", "ERROR: Story-Datei kaputt (kein gültiges JSON): "},
        {"not an object", "\"heimkehr\"", "ERROR: Story-Datei kaputt (kein gültiges JSON): "},
        {"no list of entries", "{\"entries\": {}}", "WARNING: Story-Datei ohne Einträge: "},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(story_file("brumo.json"));
        if (c.bytes != nullptr) put("brumo.json", c.bytes);
        // Cleared before the story starts, unlike in the translation test, because the German file
        // is read and reported during start.
        lines.clear();
        heard.clear();
        auto story = started_story();
        EXPECT_EQ(lines, std::vector<std::string>{c.line + story_file("brumo.json").string()}) << c.label;
        EXPECT_TRUE(story->entries("brumo").empty()) << c.label;
        // Comes after the log check, so lines written while creating the home cannot disturb it.
        story->trigger("start", &brumo());
        EXPECT_TRUE(heard.empty()) << c.label;
    }
}

TEST_F(StoryTest, ADuplicateIdCountsOnceSoItCannotHideAnEntry) {
    put("brumo.json", R"({"entries": [
      {"id": "kiste", "trigger": "box", "title": "Die Kiste"},
      {"id": "kiste", "trigger": "knead", "title": "Treteln"}]})");
    auto story = started_story();
    // Unlock times are stored by id, so two entries sharing "kiste" would share one time, and
    // "box" would also open the one waiting for "knead".
    EXPECT_EQ(ids(story->entries("brumo")), std::vector<std::string>{"kiste"});
    EXPECT_TRUE(logged("WARNING: Story-Eintrag „kiste“ doppelt, nur der erste zählt: " +
                       story_file("brumo.json").string()));
}

TEST(StoryEvents, ReactionsThatStandForEvents) {
    struct Case {
        CommandResult result;
        const char* event;
    };
    // The last three rows give no event: a sleepy purr does not count as a first purr, and a
    // failed command yields nothing even with a reaction that would count on success.
    const Case cases[] = {
        {success(Reaction::Purr), "first_purr"},     {success(Reaction::LeanIn), "first_purr"},
        {success(Reaction::Love), "love_food"},      {success(Reaction::LoveTreat), "love_food"},
        {success(Reaction::BellyTrust), "belly"},    {success(Reaction::Play), "play"},
        {success(Reaction::SleepyPurr), ""},         {success(Reaction::Swat), ""},
        {failure(Reaction::Purr), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(story_event_for(c.result), c.event) << c.result.reaction_id();
}

// ---- The shipped story ------------------------------------------------------------------------

class ShippedStory : public ::testing::Test {
protected:
    RealFileSystem fs;
    std::vector<std::string> lines;
    Log log{[this](LogLevel level, std::string_view text) { lines.push_back(log_line(level, text)); }};
    GameClock clock{log, [] { return T0; }};
    // Never started here, so there is no home; these tests look at texts and triggers and need no
    // unlock times.
    SaveManager saves{clock, fs, log, std::filesystem::temp_directory_path()};

    // Uses a fresh story per language and returns entries by value, so they outlive it. loc is
    // declared first because the story refers to it until its end.
    std::vector<StoryEntry> read(const char* language) {
        Loc loc;
        loc.set_locale(language);
        Story story(fs, log, clock, saves, FELLNEST_RES_SOURCE, loc);
        story.start();
        return story.entries(Story::BRUMO);
    }
};

TEST_F(ShippedStory, EveryEventHasAnEntryAndEveryEntryIsWhole) {
    const std::vector<StoryEntry> german = read("de");
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(lines.empty()) << lines.front();
    for (std::string_view event : STORY_EVENTS) {
        EXPECT_TRUE(std::any_of(german.begin(), german.end(), [&](const StoryEntry& e) { return e.trigger == event; }))
            << "no entry for " << event;
    }
    for (const StoryEntry& e : german) {
        // The reverse of the loop above: together they keep the event list and the file's triggers
        // the same set.
        EXPECT_NE(std::find(STORY_EVENTS.begin(), STORY_EVENTS.end(), e.trigger), STORY_EVENTS.end())
            << e.id << " waits for an event nobody fires: " << e.trigger;
        EXPECT_FALSE(e.title.empty() || e.text.empty() || e.hint.empty()) << e.id;
    }
}

TEST_F(ShippedStory, EveryEntryIsTranslatedInFull) {
    const std::vector<StoryEntry> german = read("de");
    const std::vector<StoryEntry> english = read("en");
    // lines gathers both reads, so a warning from either language fails here.
    EXPECT_TRUE(lines.empty()) << lines.front();
    ASSERT_EQ(english.size(), german.size());
    for (std::size_t i = 0; i < german.size(); ++i) {
        // An untranslated field falls back to German, so equal text means a gap. A title spelled
        // alike in both languages would fail as well.
        EXPECT_NE(english[i].title, german[i].title) << german[i].id;
        EXPECT_NE(english[i].text, german[i].text) << german[i].id;
        EXPECT_NE(english[i].hint, german[i].hint) << german[i].id;
    }
    // Nothing in the English file that the German one lacks: such a text could never show.
    std::string bytes;
    // Read directly, because a Story lists the German entries and would not reveal surplus English
    // ones.
    ASSERT_TRUE(fs.read_file(std::filesystem::path(FELLNEST_RES_SOURCE) / "data/story/brumo.en.json", bytes));
    const std::optional<Value> doc = parse_json(bytes);
    ASSERT_TRUE(doc);
    for (const Value& e : array_of(*doc, "entries")) {
        const std::string id = text_at(e, "id");
        EXPECT_TRUE(std::any_of(german.begin(), german.end(), [&](const StoryEntry& g) { return g.id == id; })) << id;
    }
}

}  // namespace
}  // namespace fellnest
