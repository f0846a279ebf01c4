/*
 * Exercises the settings object against a real temporary folder, from reading the stored file to
 * writing it back. Each test builds a fixture, may put an ini text on disk, and then starts a
 * settings object whose outputs and signals are recorded by the fixture. Changes go in through
 * set_value, time moves only when a test ticks the timers, and a write happens through the delay
 * timer, flush or destruction. Expectations are checked on the recorders, on the collected
 * warnings and on the file as parsed again. The settings object uses the fixture's members, so the
 * fixture has to outlive it.
 */
#include "game/services/settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "engine/io/ini.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace fellnest {
namespace {

using testing::FaultyFileSystem;
using testing::FsOp;
using testing::TempDir;

// The settings with everything they talk to: a real folder behind a file system that fails on
// request, a log that keeps its lines, hand-driven timers and recorders for every output.
struct SettingsFixture {
    // Declaration order matters: fs wraps real, and the later members are passed to the settings
    // object in make(). A test declares its settings after the fixture, so that a last write on
    // destruction still finds the folder, log and timers alive.
    TempDir dir;
    RealFileSystem real;
    FaultyFileSystem fs{real};
    std::vector<std::string> warnings;
    Log log{[this](LogLevel level, std::string_view text) {
        if (level != LogLevel::Info) warnings.emplace_back(text);
    }};
    Timers timers;
    Loc loc;

    std::vector<double> volumes_db;
    std::vector<int> fps_caps;
    std::vector<std::pair<double, int>> render;
    int changed = 0;
    int music_changed = 0;

    explicit SettingsFixture(std::vector<Locale> system = {{"de", "DE"}}) : loc(system) {}

    // Writes through the real file system, not the decorator, so preparing a file neither counts
    // in writes() nor meets an injected fault.
    void store(const std::string& text) { ASSERT_TRUE(real.write_file(dir / Settings::FILE_NAME, text)); }
    // Reads past the decorator as well, so the file can be inspected while a fault is still set.
    std::string stored() {
        std::string text;
        EXPECT_TRUE(real.read_file(dir / Settings::FILE_NAME, text));
        return text;
    }
    // One save is expected to open one file, so the number of Open calls made through the
    // decorator stands for the number of saves.
    int writes() const { return fs.calls(FsOp::Open); }

    std::unique_ptr<Settings> make(bool mobile = false, std::string_view lang = {}) {
        // The recorders are attached before start(), so anything that starting up pushed out would
        // be seen. The tests rely on it pushing nothing: values reach the outputs only through
        // apply() or set_value().
        auto s = std::make_unique<Settings>(loc, fs, log, dir.path(), timers, mobile);
        s->set_outputs({
            [this](double db) { volumes_db.push_back(db); },
            [this](int fps) { fps_caps.push_back(fps); },
            [this](double scale, int msaa) { render.emplace_back(scale, msaa); },
        });
        s->changed.connect([this] { ++changed; });
        s->music_changed.connect([this] { ++music_changed; });
        s->start(lang);
        return s;
    }
};

// Lets the table tests compare a field by name. Any name not listed falls through to the language,
// so a new field needs its own branch here or its value would be compared with the language.
Value field_value(const Settings& s, std::string_view field) {
    if (field == "quality") return Value(s.quality());
    if (field == "fps_limit") return Value(s.fps_limit());
    if (field == "show_fps") return Value(s.show_fps());
    if (field == "volume") return Value(s.volume());
    if (field == "music") return Value(s.music());
    if (field == "vibration") return Value(s.vibration());
    return Value(s.language());
}

TEST(Settings, FirstStartAppliesThePlatformDefaults) {
    struct Case {
        bool mobile;
        const char* quality;
        int fur;
        double scale;
        int msaa;
        bool shadows;
    };
    // The mobile flag alone picks the quality level, and the shell count, render scale and sample
    // count follow from that level. The frame cap of 60 and the volume of 0.8 are the same for
    // both.
    for (const Case c : {Case{true, "medium", 8, 0.75, 2, true}, Case{false, "high", 16, 1.0, 4, true}}) {
        SettingsFixture f;
        auto s = f.make(c.mobile);
        // Starting only reads. This call sends each of the three outputs its value once and raises
        // changed once, which is why the recorders below hold exactly one entry.
        s->apply();
        EXPECT_EQ(s->quality(), c.quality);
        EXPECT_EQ(s->fur_shells(), c.fur);
        EXPECT_EQ(s->shadows(), c.shadows);
        EXPECT_EQ(f.fps_caps, (std::vector<int>{60}));
        EXPECT_EQ(f.render, (std::vector<std::pair<double, int>>{{c.scale, c.msaa}}));
        ASSERT_EQ(f.volumes_db.size(), 1u);
        // A volume of 0.8 comes out as about -1.94 dB.
        EXPECT_NEAR(f.volumes_db[0], 20.0 * std::log10(0.8), 1e-12);
        EXPECT_EQ(f.changed, 1);
        EXPECT_EQ(f.writes(), 0);  // nothing changed, nothing written
        EXPECT_TRUE(f.warnings.empty());
    }
}

TEST(Settings, TwentyVolumeChangesInHalfASecondWriteOnceAndApplyOnlyTheVolume) {
    SettingsFixture f;
    auto s = f.make();
    for (int i = 1; i <= 20; ++i) {
        // The volumes run from 0.025 to 0.5 in steps of 0.025, so no change repeats the value
        // before it and each one must reach the output at once.
        ASSERT_TRUE(s->set_value("volume", Value(i / 40.0)));
        f.timers.tick(0.02);  // the twentieth change lands at 0.38 s
    }
    ASSERT_EQ(f.volumes_db.size(), 20u);
    for (int i = 1; i <= 20; ++i) EXPECT_NEAR(f.volumes_db[i - 1], 20.0 * std::log10(i / 40.0), 1e-12);
    EXPECT_TRUE(f.fps_caps.empty());
    EXPECT_TRUE(f.render.empty());
    EXPECT_EQ(f.changed, 0);

    // The loop has ticked 20 times 0.02 s, so the clock stands at 0.40 s here. The delay runs from
    // the first change: if later changes restarted it, the write would come only at about 0.88 s
    // and the check at 0.5 s would fail.
    f.timers.tick(0.08);  // 0.48 s after the first change
    EXPECT_EQ(f.writes(), 0);
    f.timers.tick(0.02);  // 0.5 s
    EXPECT_EQ(f.writes(), 1);
    EXPECT_FALSE(s->save_pending());
    // With nothing pending, neither more time nor an explicit flush may write again.
    f.timers.tick(5.0);
    s->flush();
    EXPECT_EQ(f.writes(), 1);
    // The delayed write takes the value current when it runs, 20 / 40 = 0.5, not the 0.025 that
    // started the timer.
    EXPECT_EQ(*parse_ini(f.stored()).document.find("sound", "volume"), Value(0.5));
}

TEST(Settings, VolumeInDecibels) {
    // The logarithm of zero has no finite value, so silence is pinned to a floor of -80 dB. That
    // floor equals a volume of 0.0001; 0.00005 would be about -86 dB and is lifted to it.
    EXPECT_NEAR(Settings::volume_to_db(0.0), -80.0, 1e-9);
    EXPECT_NEAR(Settings::volume_to_db(0.00005), -80.0, 1e-9);  // below the floor
    EXPECT_NEAR(Settings::volume_to_db(1.0), 0.0, 1e-12);
    EXPECT_NEAR(Settings::volume_to_db(0.5), -6.0206, 1e-4);

    SettingsFixture f;
    auto s = f.make();
    // A whole number is accepted for a fractional setting, and the output gets the floor value.
    s->set_value("volume", Value(0));
    ASSERT_EQ(f.volumes_db.size(), 1u);
    EXPECT_NEAR(f.volumes_db[0], -80.0, 1e-9);
}

TEST(Settings, StoredValuesAreCheckedAndAnythingElseKeepsTheDefault) {
    struct Case {
        const char* section;
        const char* line;
        const char* field;
        Value expected;
        bool warns;
    };
    // The expected defaults are those of a desktop start: quality high, 60 frames, volume 0.8,
    // music 0.6, vibration on, no frame display and no language. A number outside a volume's range
    // is clamped without a warning, so 1.5 becomes 1.0. A value of the wrong kind or outside a
    // fixed choice gives the default and one warning. Names are matched with their case, and 0 is
    // accepted as false while 2 is not.
    const Case cases[] = {
        {"graphics", "quality=\"low\"", "quality", Value("low"), false},
        {"graphics", "quality=\"ultra\"", "quality", Value("high"), true},
        {"graphics", "quality=\"Low\"", "quality", Value("high"), true},
        {"graphics", "quality=2", "quality", Value("high"), true},
        {"graphics", "fps_limit=30", "fps_limit", Value(30), false},
        {"graphics", "fps_limit=0", "fps_limit", Value(0), false},
        {"graphics", "fps_limit=30.0", "fps_limit", Value(30), false},
        {"graphics", "fps_limit=45", "fps_limit", Value(60), true},
        {"graphics", "fps_limit=-1", "fps_limit", Value(60), true},
        {"graphics", "fps_limit=\"fast\"", "fps_limit", Value(60), true},  // not 0, "no limit"
        {"graphics", "show_fps=true", "show_fps", Value(true), false},
        {"graphics", "show_fps=\"yes\"", "show_fps", Value(false), true},
        {"sound", "volume=0.25", "volume", Value(0.25), false},
        {"sound", "volume=\"0.25\"", "volume", Value(0.25), false},
        {"sound", "volume=1.5", "volume", Value(1.0), false},
        {"sound", "volume=-3", "volume", Value(0.0), false},
        {"sound", "volume=loud", "volume", Value(0.8), true},
        {"sound", "volume=nan", "volume", Value(0.8), true},
        {"sound", "music=7", "music", Value(1.0), false},
        {"sound", "music=", "music", Value(0.6), true},
        {"controls", "vibration=false", "vibration", Value(false), false},
        {"controls", "vibration=0", "vibration", Value(false), false},
        {"controls", "vibration=2", "vibration", Value(true), true},
        {"general", "language=\"en\"", "language", Value("en"), false},
        {"general", "language=\"\"", "language", Value(""), false},
        {"general", "language=\"fr\"", "language", Value(""), true},
        {"general", "language=true", "language", Value(""), true},
        {"sound", "language=\"en\"", "language", Value(""), false},  // not its section: not read
    };
    for (const Case& c : cases) {
        SettingsFixture f;
        // The file holds a single line in a single section, so one warning at most can come from
        // it and the other settings stay at their defaults.
        f.store(std::string("[") + c.section + "]\n" + c.line + "\n");
        auto s = f.make();
        EXPECT_EQ(field_value(*s, c.field), c.expected) << c.line;
        EXPECT_EQ(f.warnings.size(), c.warns ? 1u : 0u) << c.line;
    }
}

TEST(Settings, ReadsAMessyFileAndLogsWhatItSkips) {
    SettingsFixture f;
    // Blanks around the equals sign and a comment after the value must not spoil quality. The
    // unknown key colour is passed over without a warning, and only the line that has no ini form
    // is reported.
    f.store(
        "; written by hand\n"
        "[graphics]\n"
        "  quality = \"low\"   ; for the old laptop\n"
        "this line is broken\n"
        "colour=\"blue\"\n"
        "\n"
        "[sound]\n"
        "music=0.1\n");
    auto s = f.make();
    EXPECT_EQ(s->quality(), "low");
    EXPECT_EQ(s->music(), 0.1);
    EXPECT_EQ(s->volume(), 0.8);
    ASSERT_EQ(f.warnings.size(), 1u);
    // The message is in German and counts from 1 with comment lines included: comment, section,
    // quality, then the broken line as the fourth.
    EXPECT_NE(f.warnings[0].find("Zeile 4"), std::string::npos) << f.warnings[0];
}

TEST(Settings, AnUnreadableFileGivesTheDefaultsAndAWarning) {
    SettingsFixture f;
    f.store("[graphics]\nquality=\"low\"\n");
    // The stored quality is low, so reading high afterwards proves that the default was used and
    // nothing came from the file.
    f.fs.fail(FsOp::Read, Settings::FILE_NAME, "Permission denied");
    auto s = f.make();
    EXPECT_EQ(s->quality(), "high");
    ASSERT_EQ(f.warnings.size(), 1u);
    EXPECT_NE(f.warnings[0].find("Permission denied"), std::string::npos);
}

TEST(Settings, AFailedWriteIsLoggedAndTriedAgainOnFlush) {
    // Saving writes a temporary file and renames it over the real one. Each of the three steps
    // fails in turn, and the outcome must be the same for all of them.
    for (FsOp op : {FsOp::Open, FsOp::Write, FsOp::Rename}) {
        SettingsFixture f;
        f.store("[graphics]\nquality=\"low\"\n");
        auto s = f.make();
        f.fs.fail(op, Settings::TEMP_FILE_NAME, "No space left on device");
        s->set_value("show_fps", Value(true));
        // Ticking by exactly the delay is enough to make the save run.
        f.timers.tick(Settings::SAVE_DELAY);
        ASSERT_EQ(f.warnings.size(), 1u) << static_cast<int>(op);
        EXPECT_NE(f.warnings[0].find("No space left on device"), std::string::npos);
        // The change stays marked as unsaved after the failure; without that, the flush below
        // would have nothing to do and the change would be lost.
        EXPECT_TRUE(s->save_pending());
        EXPECT_EQ(f.stored(), "[graphics]\nquality=\"low\"\n");  // the old file is untouched

        f.fs.clear();
        s->flush();
        EXPECT_FALSE(s->save_pending());
        EXPECT_EQ(*parse_ini(f.stored()).document.find("graphics", "show_fps"), Value(true));
    }
}

TEST(Settings, TheWrittenFileReadsBackWithEveryKeyInItsSection) {
    SettingsFixture f;
    {
        auto s = f.make();
        // All seven values differ from the desktop defaults, so a key that was dropped or misread
        // on the way would show up as its default in the second settings object.
        ASSERT_TRUE(s->set_value("quality", Value("low")));
        ASSERT_TRUE(s->set_value("fps_limit", Value(0)));
        ASSERT_TRUE(s->set_value("show_fps", Value(true)));
        ASSERT_TRUE(s->set_value("volume", Value(0.3)));
        ASSERT_TRUE(s->set_value("music", Value(0.0)));
        ASSERT_TRUE(s->set_value("vibration", Value(false)));
        ASSERT_TRUE(s->set_value("language", Value("en")));
        s->flush();
    }
    const IniParse p = parse_ini(f.stored());
    EXPECT_TRUE(p.skipped_lines.empty());
    std::vector<std::string> sections;
    for (const IniSection& sec : p.document.sections()) sections.push_back(sec.name);
    EXPECT_EQ(sections, (std::vector<std::string>{"graphics", "sound", "controls", "general"}));
    EXPECT_EQ(*p.document.find("general", "language"), Value("en"));  // a quoted text
    EXPECT_EQ(*p.document.find("graphics", "fps_limit"), Value(0));   // a bare number

    auto again = f.make();
    // Walking the key table means that a key added there is checked as well. It then needs a
    // set_value call above if it should differ from its default, and a branch in field_value.
    for (const Settings::Key& k : Settings::KEYS) {
        ASSERT_NE(p.document.find(k.section, k.key), nullptr) << k.section << "/" << k.key;
        EXPECT_EQ(field_value(*again, k.field), *p.document.find(k.section, k.key)) << k.field;
    }
    EXPECT_TRUE(f.warnings.empty());
}

TEST(Settings, PendingChangesAreWrittenByFlushAndByTheEnd) {
    SettingsFixture f;
    auto s = f.make();
    s->set_value("vibration", Value(false));
    s->flush();
    EXPECT_EQ(f.writes(), 1);
    // This is past the save delay, so a timer left running by the flush would show as a second
    // write.
    f.timers.tick(1.0);  // the cancelled timer writes nothing more
    EXPECT_EQ(f.writes(), 1);

    // True is also the default, but it differs from the current false, so it counts as a change
    // and has to be written when the object is destroyed.
    s->set_value("vibration", Value(true));
    s.reset();
    EXPECT_EQ(f.writes(), 2);
    EXPECT_EQ(*parse_ini(f.stored()).document.find("controls", "vibration"), Value(true));
}

TEST(Settings, EachChangeReachesOnlyItsListeners) {
    SettingsFixture f;
    auto s = f.make();
    // Music has a signal of its own: neither the general changed signal nor the volume output may
    // hear of it.
    s->set_value("music", Value(0.3));
    EXPECT_EQ(f.music_changed, 1);
    EXPECT_EQ(f.changed, 0);
    EXPECT_TRUE(f.volumes_db.empty());

    // A new quality level is applied at once: the render output gets scale 0.6 with no
    // multisampling, and the shell count and shadows follow.
    s->set_value("quality", Value("low"));
    EXPECT_EQ(f.changed, 1);
    EXPECT_EQ(f.music_changed, 1);
    EXPECT_EQ(f.render, (std::vector<std::pair<double, int>>{{0.6, 0}}));
    EXPECT_EQ(s->fur_shells(), 4);
    EXPECT_FALSE(s->shadows());

    // Refused values change nothing and queue nothing.
    EXPECT_FALSE(s->set_value("quality", Value("ultra")));
    EXPECT_FALSE(s->set_value("fps_limit", Value(45)));
    EXPECT_FALSE(s->set_value("colour", Value("blue")));
    EXPECT_EQ(s->quality(), "low");
    EXPECT_EQ(f.changed, 1);
    // One warning for each refused call: a bad choice, a bad number and an unknown field.
    EXPECT_EQ(f.warnings.size(), 3u);
    s->flush();
    EXPECT_EQ(parse_ini(f.stored()).document.find("graphics", "quality")->as_string(), "low");
}

TEST(Settings, TheLocaleFollowsTheSystemUnlessALanguageIsSet) {
    struct Case {
        const char* system;
        const char* stored;
        const char* lang_option;
        const char* language;
    };
    // A stored language beats the system's, and a known code from the option beats the system's
    // too. With neither, a system language the game lacks, such as fr, ends up as en.
    const Case cases[] = {
        {"fr", "", "", "en"},
        {"de", "", "", "de"},
        {"en", "", "", "en"},
        {"fr", "de", "", "de"},
        {"de", "", "en", "en"},
        {"de", "", "xx", "de"},  // an unknown --lang= code is ignored
    };
    for (const Case& c : cases) {
        SettingsFixture f(std::vector<Locale>{{c.system, ""}});
        f.store(std::string("[general]\nlanguage=\"") + c.stored + "\"\n");
        auto s = f.make(false, c.lang_option);
        EXPECT_EQ(f.loc.language(), c.language) << c.system << " " << c.stored << " " << c.lang_option;
        // Only the unknown code in the last row may warn; an unsupported system language is no
        // error.
        EXPECT_EQ(f.warnings.size(), std::string_view(c.lang_option) == "xx" ? 1u : 0u);
        EXPECT_FALSE(s->save_pending());  // --lang= is not written by itself
    }
}

}  // namespace
}  // namespace fellnest
