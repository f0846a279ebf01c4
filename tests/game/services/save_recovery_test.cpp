// Which file a start loads from, what it says, and what it leaves on disk, for every way the save
// files can be found.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <utility>

#include "engine/io/local_time.h"
#include "game/data/cat_data.h"
#include "game/sim/cat_sim.h"
#include "save_test_support.h"

namespace fellnest::testing {
namespace {

// File contents in the table: "save:N" and "save:N:vK" are valid saves with N coins (version K),
// anything else is taken byte for byte.
constexpr const char* NOT_CONVERTIBLE = R"({"home":{"coins":{},"owner_id":"player-1"},"version":1})";

// One row of the table: its files are put on disk, a start runs, and then memory, log and folder
// are compared. The log and the tree must match exactly, so a row has to name each line and each
// file it expects. contents_after checks just the files it names.
struct RecoveryCase {
    const char* title;
    std::vector<std::pair<std::string, std::string>> files;
    std::int64_t coins;  // of the home in memory; -1 for a new default home
    bool saving;
    // Compared in order, so it also fixes the order in which the start tries the files. An empty
    // list demands a silent start.
    std::vector<std::string> log;  // "{dir}" stands for the user folder
    // Sorted before the comparison, so the order within a row is free. Only regular files count,
    // which is why no row lists the backups folder itself.
    std::vector<std::string> tree_after;  // "{stamp}" and "{date}" stand for the start's time
    // Name to content: the original bytes of a table content, or "coins=N" for a version 1 save
    // written by this start.
    std::vector<std::pair<std::string, std::string>> contents_after;

    // GoogleTest finds this through argument-dependent lookup and prints the title for a failing
    // row instead of a dump of the struct's bytes.
    friend void PrintTo(const RecoveryCase& c, std::ostream* os) { *os << c.title; }
};

class Recovery : public SaveStoreTest, public ::testing::WithParamInterface<RecoveryCase> {
protected:
    // Used both for the files put down and for the bytes expected afterwards, so the same
    // "save:71" on both sides means the file was left or moved without any change.
    std::string content(const std::string& spec) {
        if (spec.rfind("save:", 0) != 0) return spec;
        std::int64_t coins = 0, version = 1;
        // For "save:71" the scan stops after the first number and version keeps its 1;
        // "save:77:v2" fills in both, 77 and 2.
        std::sscanf(spec.c_str(), "save:%ld:v%ld", &coins, &version);
        return save_with_coins(coins, version);
    }
    // Takes its own copy, as the text is rewritten in place. The names it builds carry T0, so they
    // match only files made by a start whose clock stood at T0.
    std::string expand(std::string s) {
        auto replace = [&](const std::string& key, const std::string& with) {
            // The search begins again at the front after each replacement, so it ends only as long
            // as the inserted text does not contain the key itself.
            for (std::size_t p; (p = s.find(key)) != std::string::npos;) s.replace(p, key.size(), with);
        };
        replace("{dir}", dir.path().string());
        replace("{stamp}", local_stamp(T0));
        replace("{date}", local_date(T0));
        return s;
    }
};

// The files must be on disk before started(), because the start does the loading, the recovery
// and, where saving stays on, a first save. Everything after that call only looks at the result.
TEST_P(Recovery, LoadsTheRightFileAndKeepsEveryByte) {
    const RecoveryCase& c = GetParam();
    for (const auto& [name, spec] : c.files) put(name, content(spec));

    auto m = started();

    // Fatal, because the checks below dereference the home.
    ASSERT_NE(m->home(), nullptr);
    if (c.coins >= 0) {
        EXPECT_EQ(m->home()->coins, c.coins);
        // Table saves belong to "player-1", while a new home gets a generated id, so this shows
        // that the home really came from a file.
        EXPECT_EQ(m->player_id(), "player-1");
    } else {
        EXPECT_EQ(m->home()->coins, HomeData::START_COINS);
        // Only the ending is compared here, since the part before it comes from the clock.
        // FirstStartWritesADefaultHomeAtOnce checks the whole id.
        EXPECT_EQ(m->player_id().substr(m->player_id().size() - 5), "-beef");
        ASSERT_EQ(m->home()->cats.size(), 1u);
        EXPECT_EQ(m->home()->cats[0]->id, "brumo");
        EXPECT_EQ(m->away_seconds, 0.0);
    }
    EXPECT_EQ(m->saving_enabled(), c.saving);

    std::vector<std::string> want_log;
    for (const std::string& l : c.log) want_log.push_back(expand(l));
    EXPECT_EQ(lines, want_log);

    std::vector<std::string> want_tree;
    for (const std::string& f : c.tree_after) want_tree.push_back(expand(f));
    // Sorted after the placeholders are filled in, because tree() sorts the real names and
    // "{stamp}" could sort differently from the time it stands for.
    std::sort(want_tree.begin(), want_tree.end());
    EXPECT_EQ(tree(), want_tree);

    // The two forms prove different things. "coins=N" needs a readable version 1 save but leaves
    // its other fields open, while any other content must match to the last byte.
    for (const auto& [name, want] : c.contents_after) {
        std::string file = expand(name);
        if (want.rfind("coins=", 0) == 0) {
            EXPECT_EQ(coins_in(file), std::stoll(want.substr(6))) << file;
        } else {
            EXPECT_EQ(bytes(file), content(want)) << file;
        }
    }
}

// The rows show the order of the search: home.json, then home.json.tmp, then home.bak.json. A file
// broken as JSON or in its basic shape is renamed aside, and saving goes on if a later file loads.
// One that parses but does not convert stays in place, is copied to backups as "unreadable-", and
// turns saving off even when the backup loads. In the first row "{not json" becomes
// home.broken.json, the backup gives 71 coins, and a new home.json with 71 is written beside it.
INSTANTIATE_TEST_SUITE_P(Cases, Recovery, ::testing::Values(
    RecoveryCase{"broken home, valid backup",
        {{"home.json", "{not json"}, {"home.bak.json", "save:71"}},
        71, true,
        {"WARNING: Spielstand {dir}/home.json beschädigt – wird gesichert",
         "WARNING: Spielstand aus {dir}/home.bak.json wiederhergestellt"},
        // The new home.json was written without a daily copy: there was no home.json to copy.
        {"home.bak.json", "home.broken.json", "home.json"},
        {{"home.broken.json", "{not json"}, {"home.bak.json", "save:71"}, {"home.json", "coins=71"}}},

    RecoveryCase{"every file broken",
        {{"home.json", "{not json"}, {"home.json.tmp", R"({"version":1,"home":[]})"}, {"home.bak.json", "[1]"}},
        -1, false,
        {"WARNING: Spielstand {dir}/home.json beschädigt – wird gesichert",
         "WARNING: Spielstand {dir}/home.json.tmp beschädigt – wird gesichert",
         "WARNING: Spielstand {dir}/home.bak.json beschädigt – wird gesichert",
         "ERROR: Spielstand konnte nicht geladen werden – er bleibt unverändert, diese Sitzung speichert nicht"},
        {"backups/unreadable-{stamp}-home.json", "backups/unreadable-{stamp}-home.bak.json",
         "backups/unreadable-{stamp}-home.json.tmp", "home.broken.json", "home.json.broken.json",
         "home.bak.broken.json"},
        // The copies were taken before anything was renamed, so they hold the original bytes.
        {{"backups/unreadable-{stamp}-home.json", "{not json"},
         {"backups/unreadable-{stamp}-home.bak.json", "[1]"},
         {"home.json.broken.json", R"({"version":1,"home":[]})"},
         {"home.bak.broken.json", "[1]"}}},

    RecoveryCase{"home does not convert, backup valid",
        {{"home.json", NOT_CONVERTIBLE}, {"home.bak.json", "save:72"}},
        72, false,
        {"ERROR: Spielstand {dir}/home.json ließ sich nicht laden",
         "WARNING: Spielstand aus {dir}/home.bak.json wiederhergestellt",
         "ERROR: Spielstand nur aus einer älteren Fassung geladen – diese Sitzung speichert nicht"},
        {"backups/unreadable-{stamp}-home.json", "backups/unreadable-{stamp}-home.bak.json",
         "home.bak.json", "home.json"},
        {{"home.json", NOT_CONVERTIBLE}, {"home.bak.json", "save:72"},
         {"backups/unreadable-{stamp}-home.json", NOT_CONVERTIBLE}}},

    RecoveryCase{"only the temporary file, valid",
        {{"home.json.tmp", "save:73"}},
        73, true,
        {"WARNING: Spielstand aus {dir}/home.json.tmp wiederhergestellt"},
        // It was put in place as home.json before the first save, which then rotated it.
        {"backups/home-{date}.json", "home.bak.json", "home.json"},
        {{"home.bak.json", "save:73"}, {"backups/home-{date}.json", "save:73"}, {"home.json", "coins=73"}}},

    RecoveryCase{"only the temporary file, does not convert",
        {{"home.json.tmp", NOT_CONVERTIBLE}},
        -1, false,
        {"ERROR: Spielstand {dir}/home.json.tmp ließ sich nicht laden",
         "ERROR: Spielstand konnte nicht geladen werden – er bleibt unverändert, diese Sitzung speichert nicht"},
        {"backups/unreadable-{stamp}-home.json.tmp", "home.json.tmp"},
        {{"home.json.tmp", NOT_CONVERTIBLE}}},

    RecoveryCase{"stale half-written temporary file beside a good save",
        {{"home.json", "save:74"}, {"home.json.tmp", R"({"version":1,"ho)"}},
        74, true,
        {},
        {"backups/home-{date}.json", "home.bak.json", "home.json"},
        {{"home.bak.json", "save:74"}, {"home.json", "coins=74"}}},

    RecoveryCase{"broken home, complete temporary file, older backup",
        {{"home.json", "\x01\x02"}, {"home.json.tmp", "save:75"}, {"home.bak.json", "save:70"}},
        75, true,
        {"WARNING: Spielstand {dir}/home.json beschädigt – wird gesichert",
         "WARNING: Spielstand aus {dir}/home.json.tmp wiederhergestellt"},
        {"backups/home-{date}.json", "home.bak.json", "home.broken.json", "home.json"},
        {{"home.broken.json", "\x01\x02"}, {"home.bak.json", "save:75"}, {"home.json", "coins=75"}}},

    RecoveryCase{"an earlier broken file moves into backups",
        {{"home.json", "broken twice"}, {"home.broken.json", "broken once"}, {"home.bak.json", "save:76"}},
        76, true,
        {"WARNING: Spielstand {dir}/home.json beschädigt – wird gesichert",
         "WARNING: Spielstand aus {dir}/home.bak.json wiederhergestellt"},
        {"backups/broken-{stamp}-home.broken.json", "home.bak.json", "home.broken.json", "home.json"},
        {{"backups/broken-{stamp}-home.broken.json", "broken once"}, {"home.broken.json", "broken twice"}}},

    RecoveryCase{"newer version is copied, loaded and written back as version 1",
        {{"home.json", "save:77:v2"}},
        77, true,
        {},
        {"backups/home-{date}.json", "home.bak.json", "home.json", "home.v2.json"},
        {{"home.v2.json", "save:77:v2"}, {"home.json", "coins=77"}}},

    RecoveryCase{"newer version copy is made only once",
        {{"home.json", "save:78:v3"}, {"home.v3.json", "the first copy"}},
        78, true,
        {},
        {"backups/home-{date}.json", "home.bak.json", "home.json", "home.v3.json"},
        {{"home.v3.json", "the first copy"}, {"home.json", "coins=78"}}},

    RecoveryCase{"newer version that does not convert is still copied",
        {{"home.json", R"({"home":{"last_seen":null},"version":4})"}, {"home.bak.json", "save:79"}},
        79, false,
        {"ERROR: Spielstand {dir}/home.json ließ sich nicht laden",
         "WARNING: Spielstand aus {dir}/home.bak.json wiederhergestellt",
         "ERROR: Spielstand nur aus einer älteren Fassung geladen – diese Sitzung speichert nicht"},
        {"backups/unreadable-{stamp}-home.json", "backups/unreadable-{stamp}-home.bak.json",
         "home.bak.json", "home.json", "home.v4.json"},
        {{"home.v4.json", R"({"home":{"last_seen":null},"version":4})"}}}));

// With an empty folder the start makes the default home and writes it without waiting for a later
// save. It logs nothing, since a missing save is no error on a first start.
TEST_F(SaveStoreTest, FirstStartWritesADefaultHomeAtOnce) {
    auto m = started();
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(m->saving_enabled());
    EXPECT_EQ(m->away_seconds, 0.0);
    char owner[64];
    // The expected id is T0 in whole milliseconds as hexadecimal, followed by "-beef". Sixteen hex
    // digits, the ending and the terminator need 22 characters, so the buffer is ample.
    std::snprintf(owner, sizeof owner, "%llx-beef", static_cast<unsigned long long>(T0 * 1000.0));
    EXPECT_EQ(m->player_id(), owner);
    ASSERT_EQ(m->home()->cats.size(), 1u);
    EXPECT_EQ(m->home()->cats[0]->id, "brumo");
    EXPECT_EQ(m->home()->cats[0]->owner_id, owner);
    // No home.json existed to be rotated or copied, so there is neither a backup nor a daily copy
    // yet.
    EXPECT_EQ(tree(), std::vector<std::string>{"home.json"});
    // Read back from disk, so that the checks below cover what was written and not just the home
    // in memory.
    SaveText s = read_save_text(bytes("home.json"));
    ASSERT_EQ(s.state, SaveTextState::Loaded);
    EXPECT_EQ(s.version, 1);
    EXPECT_EQ(s.home->owner_id, owner);
    EXPECT_EQ(s.home->last_seen, T0);
    ASSERT_EQ(s.home->cats.size(), 1u);
    EXPECT_EQ(s.home->cats[0]->id, "brumo");
}

// Both managers share one clock that does not move, so the time part cannot tell the ids apart.
// They start as script runs, which write nothing; otherwise the second would load the first one's
// home and take over its id.
TEST_F(SaveStoreTest, DefaultOwnerIdsDifferWithoutAnInjectedRandomSource) {
    SaveManager a(clock, fs, log, dir.path());
    SaveManager b(clock, fs, log, dir.path());
    a.start(true);
    b.start(true);
    EXPECT_NE(a.player_id(), b.player_id());
}

// A script run gets the default home even though a valid save with 90 coins is there. Its saves
// return Disabled, and the file keeps its 90.
TEST_F(SaveStoreTest, ScriptRunNeverTouchesTheSave) {
    put("home.json", save_with_coins(90));
    auto m = started(/*script_run=*/true);
    EXPECT_FALSE(m->saving_enabled());
    EXPECT_EQ(m->home()->coins, HomeData::START_COINS);
    EXPECT_EQ(m->save_home(), SaveOutcome::Disabled);
    EXPECT_EQ(tree(), std::vector<std::string>{"home.json"});
    EXPECT_EQ(coins_in("home.json"), 90);
}

// What counts is a path argument that lies inside the tests or tools folder under the resource
// folder, at any position in the arguments.
TEST(ScriptRun, RecognisesTheGamesOwnScriptFolders) {
    const std::filesystem::path res = "/opt/fellnest/res/";
    auto run = [&](std::vector<std::string> args) { return is_script_run(args, res); };
    EXPECT_TRUE(run({"--headless", "/opt/fellnest/res/tests/save_smoke.txt"}));
    // The path is normalised before it is compared: "./tools/../tools/shop_icons" comes down to
    // "tools/shop_icons".
    EXPECT_TRUE(run({"/opt/fellnest/res/./tools/../tools/shop_icons"}));
    // An option that merely contains such a path is not a path argument.
    EXPECT_FALSE(run({"--headless", "--res=/opt/fellnest/res/tests/x"}));
    // "testsuite" shares only its first letters with "tests", so whole path components must match.
    // The tests folder itself does not count either, only something inside it.
    EXPECT_FALSE(run({"/opt/fellnest/res/testsuite/a", "/opt/fellnest/res/tests"}));
    EXPECT_FALSE(run({}));
    EXPECT_FALSE(is_script_run(std::vector<std::string>{"/tests/a"}, ""));
}

// A failed read says nothing about the content, so the file is not treated as broken and not moved
// aside. The backup supplies the 81 coins, and saving stays off because a save would replace the
// 80 that may still be good.
TEST_F(SaveStoreTest, AnUnreadableFileIsNeverOverwritten) {
    put("home.json", save_with_coins(80));
    put("home.bak.json", save_with_coins(81));
    fs.fail(FsOp::Read, "home.json", "Permission denied");
    auto m = started();
    EXPECT_EQ(m->home()->coins, 81);
    EXPECT_FALSE(m->saving_enabled());
    EXPECT_EQ(lines.front(), "ERROR: Spielstand " + path("home.json").string() +
                                 " konnte nicht gelesen werden: Permission denied");
    // Files can be read again from here on, yet the save is still refused: the decision made at
    // the start holds for the whole session.
    fs.clear();
    EXPECT_EQ(m->save_home(), SaveOutcome::Disabled);
    EXPECT_EQ(coins_in("home.json"), 80);
    EXPECT_EQ(coins_in("home.bak.json"), 81);
}

TEST_F(SaveStoreTest, ABrokenFileThatCannotBeMovedAsideStopsSaving) {
    put("home.json", "garbage");
    put("home.bak.json", save_with_coins(82));
    // The fault hits the step that would turn the garbage into home.broken.json. Loading goes on
    // with the backup all the same.
    fs.fail(FsOp::Rename, "home.json", "Device or resource busy");
    auto m = started();
    EXPECT_EQ(m->home()->coins, 82);
    // Left in place, the broken file would be rotated into the backup and lost two saves later.
    EXPECT_FALSE(m->saving_enabled());
    EXPECT_EQ(lines.back(), "ERROR: Spielstand " + path("home.json").string() +
                                " konnte nicht beiseitegelegt werden: Device or resource busy");
    EXPECT_EQ(bytes("home.json"), "garbage");
    EXPECT_EQ(coins_in("home.bak.json"), 82);
}

// Two cats last updated two hours before T0 must be brought forward by the start, each exactly as
// a direct simulation would do it.
TEST_F(SaveStoreTest, AwaySecondsAndEveryCatCaughtUp) {
    const double before = T0 - 2 * 3600.0;
    HomeData h;
    h.owner_id = "player-1";
    h.last_seen = before;
    for (const char* id : {"brumo", "nelka"})
        h.cats.push_back(std::make_shared<CatData>(create_family_member(id, h.owner_id, before)));
    put("home.json", save_text(h.to_dict()));

    auto m = started();
    EXPECT_DOUBLE_EQ(m->away_seconds, 7200.0);
    ASSERT_EQ(m->home()->cats.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // A copy, so that h keeps the cats as they were saved and the hunger check below still has
        // its starting value.
        CatData expected = *h.cats[i];
        CatSim::simulate(expected, T0);
        const CatData& cat = *m->home()->cats[i];
        EXPECT_EQ(cat.last_update, T0);
        // Without this the comparison below would also pass if the simulation did nothing, as both
        // sides would then be equally unchanged.
        EXPECT_LT(cat.needs.hunger, h.cats[i]->needs.hunger - 10.0);
        EXPECT_EQ(cat.to_dict(), expected.to_dict()) << cat.id;
    }
    // The catch-up was saved at once.
    SaveText s = read_save_text(bytes("home.json"));
    // last_seen has to move to T0 on disk as well, or another start would count the same two hours
    // again.
    EXPECT_EQ(s.home->last_seen, T0);
    EXPECT_EQ(s.home->cats[0]->to_dict(), m->home()->cats[0]->to_dict());
}

// The save lies 500 s ahead of the clock, so the plain difference would be -500; the result is
// held at 0.
TEST_F(SaveStoreTest, AHomeSavedInTheFutureGivesNoNegativeAwayTime) {
    put("home.json", save_with_coins(5, 1, T0 + 500.0));
    EXPECT_EQ(started()->away_seconds, 0.0);
}

// The new content goes into the existing HomeData object, so a pointer taken from home() earlier
// stays valid and sees the new values.
TEST_F(SaveStoreTest, ReplacingTheHomeKeepsItsAddress) {
    auto m = started();
    HomeData* before = m->home();
    HomeData other;
    other.coins = 3;
    m->replace_home(std::move(other));
    EXPECT_EQ(m->home(), before);
    EXPECT_EQ(before->coins, 3);
}

}  // namespace
}  // namespace fellnest::testing
