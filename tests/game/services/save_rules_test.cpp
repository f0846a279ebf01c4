// When a save writes, what it writes, and what a failure leaves behind.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/io/local_time.h"
#include "save_test_support.h"

namespace fellnest::testing {
namespace {

// Counted from the start, the unforced saves run like this: at 10 s nothing changed, at 20 s and
// 30 s a change is written, at 329 s the last write is 299 s old and nothing happens, at 330 s the
// limit is reached and it writes.
TEST_F(SaveStoreTest, UnforcedSavesWriteOnlyOnChangeOrAfterTheIdleTime) {
    auto m = started();
    // The start has already written the default home, so its opens are taken off the count. Each
    // completed save opens one file, which lets opens stand for writes.
    const int after_start = fs.calls(FsOp::Open);
    auto writes = [&] { return fs.calls(FsOp::Open) - after_start; };

    t += 10;
    // Only time has passed, and that alone is not a change; otherwise every unforced save would
    // write.
    EXPECT_EQ(m->save_home(false), SaveOutcome::Unchanged);
    t += 10;
    m->home()->coins += 1;  // any field but last_seen counts
    EXPECT_EQ(m->save_home(false), SaveOutcome::Written);
    EXPECT_EQ(coins_in("home.json"), HomeData::START_COINS + 1);
    t += 10;
    // A small step deep inside a cat counts too, so the comparison covers the whole home and not
    // just its top level.
    m->home()->cats[0]->needs.fun -= 0.25;
    EXPECT_EQ(m->save_home(false), SaveOutcome::Written);
    t += 299;
    EXPECT_EQ(m->save_home(false), SaveOutcome::Unchanged);
    EXPECT_EQ(writes(), 2);
    t += 1;  // 300 s since the last write
    EXPECT_EQ(m->save_home(false), SaveOutcome::Written);
    EXPECT_EQ(read_save_text(bytes("home.json")).home->last_seen, t);
    // Forced saves write even when nothing changed.
    EXPECT_EQ(m->save_home(true), SaveOutcome::Written);
    // Two changes, one write after the idle time and one forced save.
    EXPECT_EQ(writes(), 4);
    EXPECT_EQ(m->home()->last_seen, t);
}

// One debug hour is enough to turn off both kinds of save. The coins are changed first, so a
// refusal cannot be mistaken for a save with nothing to write.
TEST_F(SaveStoreTest, TheClockOffsetStopsEverySave) {
    auto m = started();
    const std::string before = bytes("home.json");
    clock.add_debug_hour();
    EXPECT_EQ(lines, std::vector<std::string>{"[GameClock] +1 Std. (Versatz: 1 Std.)"});
    m->home()->coins = 999;
    EXPECT_EQ(m->save_home(false), SaveOutcome::Disabled);
    EXPECT_EQ(m->save_home(true), SaveOutcome::Disabled);  // also the save on quit
    EXPECT_EQ(bytes("home.json"), before);
    EXPECT_EQ(tree(), std::vector<std::string>{"home.json"});
}

// The source is asked again at each call and the offset is added to it: 2000.5 plus two hours
// gives 9200.5.
TEST(GameClockTest, NowIsTheSourcePlusTheDebugOffset) {
    std::vector<std::string> lines;
    Log log([&](LogLevel l, std::string_view s) { lines.push_back(log_line(l, s)); });
    double source = 1000.25;
    GameClock clock(log, [&] { return source; });
    EXPECT_EQ(clock.now(), 1000.25);
    clock.add_debug_hour();
    clock.add_debug_hour();
    source = 2000.5;
    EXPECT_EQ(clock.now(), 2000.5 + 7200.0);
    EXPECT_EQ(clock.offset_seconds(), 7200.0);
    EXPECT_EQ(lines.back(), "[GameClock] +1 Std. (Versatz: 2 Std.)");

    GameClock real(log);
    // std::time gives whole seconds and is read a moment later, hence the tolerance.
    EXPECT_NEAR(real.now(), static_cast<double>(std::time(nullptr)), 2.0);
}

// One injected error and the state it leaves. A save writes home.json.tmp, renames home.json to
// home.bak.json and then renames the temporary file to home.json; the two flags tell how far it
// got.
struct WriteFault {
    const char* title;
    FsOp op;
    const char* file;
    // For a rename this is the file being moved, not its target.
    const char* error;
    const char* message;
    bool tmp_holds_new;  // the new save is complete in home.json.tmp
    bool home_kept;      // home.json still holds the previous save

    friend void PrintTo(const WriteFault& c, std::ostream* os) { *os << c.title; }
};

class SaveFailure : public SaveStoreTest, public ::testing::WithParamInterface<WriteFault> {};

// The failed save tries to put 62 coins over 61, with 60 in the backup, so each file's content
// shows which step was the last to succeed.
TEST_P(SaveFailure, IsLoggedAndThePreviousSaveSurvives) {
    const WriteFault& c = GetParam();
    auto m = started();
    t += 60;
    m->home()->coins = 61;
    ASSERT_EQ(m->save_home(), SaveOutcome::Written);  // home.json 61, home.bak.json 60
    const std::string home_before = bytes("home.json");
    const std::string bak_before = bytes("home.bak.json");
    lines.clear();

    fs.fail(c.op, c.file, c.error);
    m->home()->coins = 62;
    EXPECT_EQ(m->save_home(), SaveOutcome::Failed);
    EXPECT_EQ(lines, std::vector<std::string>{c.message});
    if (c.home_kept) EXPECT_EQ(bytes("home.json"), home_before);
    else EXPECT_FALSE(exists("home.json"));
    // When home.json is gone it had already been rotated, so the backup must hold the 61 and no
    // longer the 60.
    if (c.home_kept) EXPECT_EQ(bytes("home.bak.json"), bak_before);
    else EXPECT_EQ(bytes("home.bak.json"), home_before);
    // coins_in gives -1 both for a missing file and for a half-written one, which covers the first
    // two rows alike.
    EXPECT_EQ(coins_in("home.json.tmp"), c.tmp_holds_new ? 62 : -1);

    // Whatever was left, the next start finds the newest complete save.
    fs.clear();
    lines.clear();
    auto next = started();
    // A complete temporary file is used only when home.json is missing. In the third row it holds
    // 62, but the intact home.json with 61 still wins.
    EXPECT_EQ(next->home()->coins, c.tmp_holds_new && !c.home_kept ? 62 : 61);
    EXPECT_TRUE(next->saving_enabled());

    // And the failed save is not taken for written: an unforced save after it still writes.
    fs.clear();
    EXPECT_EQ(m->save_home(false), SaveOutcome::Written);
}

// The rows follow the order of the steps in a save. Only the last fails after home.json was moved
// away, so it alone has home_kept false.
INSTANTIATE_TEST_SUITE_P(Cases, SaveFailure, ::testing::Values(
    WriteFault{"temporary file cannot be opened", FsOp::Open, "home.json.tmp", "Permission denied",
               "ERROR: Spielstand konnte nicht gespeichert werden: Permission denied", false, true},
    WriteFault{"disk full half-way", FsOp::Write, "home.json.tmp", "No space left on device",
               "ERROR: Spielstand unvollständig geschrieben (No space left on device) – alte Fassung bleibt",
               false, true},
    WriteFault{"home.json cannot become the backup", FsOp::Rename, "home.json", "Read-only file system",
               "ERROR: Spielstand konnte nicht ersetzt werden: Read-only file system", true, true},
    WriteFault{"temporary file cannot become home.json", FsOp::Rename, "home.json.tmp", "Input/output error",
               "ERROR: Spielstand konnte nicht ersetzt werden: Input/output error", true, false}));

// Ten daily copies are kept, and only files named "home-" with a date count towards them; the old
// "unreadable-" file stays, whatever its age.
TEST_F(SaveStoreTest, TwelveDaysLeaveTenDailyCopiesNewestFirst) {
    put("backups/unreadable-2020-01-01T00-00-00-home.json", "kept forever");
    auto m = started();
    std::vector<std::string> dates;
    for (int day = 1; day <= 12; ++day) {
        t = T0 + day * 86400.0;
        // Read before the save, because the save moves this content into the backup and the daily
        // copy.
        const std::string previous = bytes("home.json");
        m->home()->coins = 100 + day;
        ASSERT_EQ(m->save_home(), SaveOutcome::Written);
        // The copy is of the save that just became the backup.
        EXPECT_EQ(bytes("backups/home-" + local_date(t) + ".json"), previous);
        dates.push_back(local_date(t));
        // A second save on the same day keeps the first copy of the day.
        t += 60;
        m->home()->coins += 1000;
        ASSERT_EQ(m->save_home(), SaveOutcome::Written);
        EXPECT_EQ(bytes("backups/home-" + local_date(t) + ".json"), previous);
    }
    std::vector<std::string> want{"backups/unreadable-2020-01-01T00-00-00-home.json", "home.bak.json", "home.json"};
    // Starts at 2 because the copies of the first two of the twelve days have been pruned.
    for (std::size_t i = 2; i < dates.size(); ++i) want.push_back("backups/home-" + dates[i] + ".json");
    std::sort(want.begin(), want.end());
    EXPECT_EQ(tree(), want);
    EXPECT_EQ(bytes("backups/unreadable-2020-01-01T00-00-00-home.json"), "kept forever");
}

// The daily copy is an extra: when it fails, one error is logged and the save still counts as
// Written.
TEST_F(SaveStoreTest, AFailedDailyCopyDoesNotStopTheSave) {
    auto m = started();
    t += 86400;
    fs.fail(FsOp::Copy, "home.json", "Permission denied");
    m->home()->coins = 7;
    EXPECT_EQ(m->save_home(), SaveOutcome::Written);
    EXPECT_EQ(coins_in("home.json"), 7);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "ERROR: Tagessicherung " + path("backups/home-" + local_date(t) + ".json").string() +
                            " konnte nicht angelegt werden: Permission denied");
}

}  // namespace
}  // namespace fellnest::testing
