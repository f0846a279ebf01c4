// The cat's voice: which voice a line calls for, each cat's pitch, the activity loops and how
// they play, and, on a cat in a scene with the sound bank on a silent device, the bubble's
// rise and fade, the purr's swell and fade, the phone's buzz, the voices and loops it plays
// and the hearts.
#include "game/cat/cat_voice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/audio/decibel.h"
#include "engine/render/label_3d.h"
#include "engine/render/sprite_3d.h"
#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"
#include "game/data/home_data.h"
#include "tests/game/cat/cat_voice_world.h"

namespace fellnest {
namespace {

using testing::FRAME;
using testing::VoiceWorld;
using State = CatState;

// ---- The choices --------------------------------------------------------------------------

TEST(CatVoiceChoice, ALineCallsForTheVoiceOfItsFirstMatchingRow) {
    struct Case {
        const char* text;
        double size;
        double draw;
        std::string_view voice;
    };
    const Case cases[] = {
        {"Fauch! *Pfotenhieb*", 1.0, 0.9, "hiss"},
        {"Hiss!", 1.0, 0.9, "hiss"},
        {"*hat genug*", 1.0, 0.9, "growl"},
        {"*had enough*", 1.0, 0.9, "growl"},
        // Demanding before asking, and soft before asking: the rows are tried in order.
        {"Miau! Frühstück?", 1.0, 0.9, "meow_demand"},
        {"Miau!! *starrt dich an*", 1.0, 0.9, "meow_demand"},
        {"Breakfast?", 1.0, 0.9, "meow_demand"},
        {"Miau? *der Napf ist leer*", 1.0, 0.9, "meow_question"},
        {"Meow?", 1.0, 0.9, "meow_question"},
        {"Miau~?", 1.0, 0.9, "meow_soft"},
        {"Miau~", 1.0, 0.9, "meow_soft"},
        {"zzz… schnurr", 1.0, 0.9, "meow_sleepy"},
        {"*streckt sich*", 1.0, 0.9, "meow_sleepy"},
        {"*stretches*", 1.0, 0.9, "meow_sleepy"},
        // A plain meow; a small cat mews half of the time.
        {"Miau!", 1.0, 0.1, "meow"},
        {"Miau!", 0.9, 0.1, "meow"},
        {"Miau!", 0.82, 0.49, "mew"},
        {"Miau!", 0.82, 0.5, "meow"},
        {"Meow!", 0.7, 0.2, "mew"},
        {"Mrrh!", 1.0, 0.9, "mrrh"},
        {"Mrrrh", 1.0, 0.9, "mrrh"},
        // A trill is a chirp three times in ten.
        {"Mrrp?", 1.0, 0.29, "chirp"},
        {"Mrrp?", 1.0, 0.3, "mrrp"},
        {"*Hier bin ich*", 1.0, 0.9, "mrrp"},
        {"Here I am!", 1.0, 0.1, "chirp"},
        // A meow in the line wins over a trill after it.
        {"Mrrp? Miau!", 1.0, 0.1, "meow"},
        {"Schnurr~", 1.0, 0.1, ""},
        {"Mjam mjam!", 0.8, 0.1, ""},
        {"", 1.0, 0.1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line_voice(c.text, c.size, c.draw), c.voice) << c.text << " size " << c.size << " draw " << c.draw;
    }
}

CatData cat_with(double size, std::string_view sex, double pattern_seed) {
    CatData cat;
    cat.id = "cat_test";
    cat.appearance.size = size;
    cat.appearance.pattern_seed = pattern_seed;
    cat.genes = Value::object();
    if (!sex.empty()) cat.genes["sex"] = Value(std::string(sex));
    return cat;
}

TEST(CatVoiceChoice, PitchRisesForSmallCatsAndFemalesWithEachCatsOwnOffset) {
    struct Case {
        const char* what;
        double size;
        std::string_view sex;
        double seed;
        double pitch;
    };
    const Case cases[] = {
        // Seed 0: the offset's low end, -5 %.
        {"a tom of normal size", 1.0, "m", 0.0, 0.95 * 0.95},
        {"no sex in the genes counts as male", 1.0, "", 0.0, 0.95 * 0.95},
        {"a queen", 1.0, "f", 0.0, 1.07 * 0.95},
        // (1 / 0.82)^0.7 = 1.14903.
        {"a kitten", 0.82, "f", 0.0, 1.149029 * 1.07 * 0.95},
        // Smaller than half size counts as half: 2^0.7 = 1.624505.
        {"a tiny cat", 0.3, "m", 0.0, 1.624505 * 0.95 * 0.95},
        {"a big tom", 1.25, "m", 0.0, 0.855355 * 0.95 * 0.95},
        // frac(0.1 x 7.31) = 0.731: +2.31 %; frac(1.0 x 7.31) = 0.31: -1.9 %.
        {"its own offset up", 1.0, "m", 0.1, 0.95 * 1.0231},
        {"its own offset down", 1.0, "f", 1.0, 1.07 * 0.981},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(cat_pitch(cat_with(c.size, c.sex, c.seed)), c.pitch, 1e-4) << c.what;
    }
    // Every cat of the family sounds a little different.
    std::set<float> pitches;
    for (const FamilyMember& member : FAMILY) pitches.insert(cat_pitch(create_family_member(member.id, "p", 0.0)));
    EXPECT_EQ(pitches.size(), FAMILY.size());
}

TEST(CatVoiceChoice, EachActivityMakesItsLoop) {
    struct Case {
        ActivityFacts facts;
        std::string_view sound;
    };
    const Case cases[] = {
        {{State::EAT, "wet_tuna", false, ""}, "slurp"},
        {{State::EAT, "wet", false, ""}, "slurp"},  // the old name of the chicken can
        {{State::EAT, "treat_cream", false, ""}, "slurp"},
        {{State::EAT, "dry", false, ""}, "crunch"},
        {{State::EAT, "treat_crunchy", false, ""}, "crunch"},
        {{State::EAT, "treat_tuna_cream", false, ""}, "crunch"},
        {{State::EAT, "", false, ""}, "crunch"},  // an empty bowl: the last bits
        {{State::SCRATCH_POST, "", false, ""}, "scratch"},
        {{State::NUDGE, "", true, ""}, "scratch"},
        {{State::NUDGE, "", false, ""}, ""},
        {{State::DRINK, "", false, ""}, "lap"},
        {{State::LITTER, "", false, "dig"}, "dig"},
        {{State::LITTER, "", false, "squat"}, ""},
        {{State::LITTER, "", false, "cover"}, "dig"},
        {{State::SIT, "wet_tuna", true, "dig"}, ""},
        {{State::REACT, "", false, ""}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(activity_sound(c.facts), c.sound)
            << cat_state_name(c.facts.state) << " " << c.facts.food << " " << c.facts.litter_phase;
    }
}

TEST(CatVoiceChoice, LappingAndDiggingBorrowALoopAndPlayQuietly) {
    struct Case {
        std::string_view activity;
        State state;
        std::string_view sound;
        float pitch;
        float db;
    };
    const Case cases[] = {
        {"lap", State::DRINK, "slurp", 1.7f, -14.0f},
        {"dig", State::LITTER, "scratch", 1.0f, -14.0f},
        {"scratch", State::NUDGE, "scratch", 1.0f, -14.0f},  // the blanket, at bedtime
        {"scratch", State::SCRATCH_POST, "scratch", 1.0f, -6.0f},
        {"slurp", State::EAT, "slurp", 1.0f, -6.0f},
        {"crunch", State::EAT, "crunch", 1.0f, -6.0f},
    };
    for (const Case& c : cases) {
        const ActivityPlayback play = activity_playback(c.activity, c.state);
        EXPECT_EQ(play.sound, c.sound) << c.activity;
        EXPECT_FLOAT_EQ(play.pitch, c.pitch) << c.activity;
        EXPECT_FLOAT_EQ(play.volume_db, c.db) << c.activity;
    }
}

// ---- A cat in a scene ---------------------------------------------------------------------

TEST(CatVoiceChoice, AVoiceOpensTheJawQuicklyHoldsItAndShutsItByItsEnd) {
    struct Case {
        float elapsed, want;  // into a voice a second long opening the jaw 0.4
    };
    const Case cases[] = {{-0.1f, 0.0f}, {0.0f, 0.0f}, {0.125f, 0.2f}, {0.25f, 0.4f}, {0.5f, 0.4f},
                          {2.0f / 3.0f, 0.4f}, {5.0f / 6.0f, 0.2f}, {1.0f, 0.0f}, {1.5f, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(voice_jaw(0.4f, c.elapsed, 1.0f), c.want, 1e-5f) << c.elapsed;
    EXPECT_EQ(voice_jaw(0.4f, 0.1f, 0.0f), 0.0f);
    // A hiss bares the teeth; a trill barely parts the lips; no voice, no mouth.
    EXPECT_EQ(voice_jaw_open("hiss"), 0.5f);
    EXPECT_GT(voice_jaw_open("meow"), 3.0f * voice_jaw_open("mrrp"));
    EXPECT_GT(voice_jaw_open("meow_demand"), voice_jaw_open("meow_soft"));
    EXPECT_EQ(voice_jaw_open(""), 0.0f);
}

TEST(CatVoiceBubble, ALineRisesTwelveCentimetresAndFadesInItsLastHalfSecond) {
    VoiceWorld w;
    w.frame();
    Label3D* bubble = w.voice().bubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(bubble->visible());
    EXPECT_EQ(bubble->parent(), w.view);
    EXPECT_TRUE(bubble->billboard);
    EXPECT_TRUE(bubble->no_depth_test);
    EXPECT_EQ(bubble->font_size, 44);
    EXPECT_FLOAT_EQ(bubble->pixel_size, 0.0012f);
    EXPECT_EQ(bubble->outline_size, 10);

    w.view->say("Schnurr~");
    EXPECT_TRUE(bubble->visible());
    EXPECT_EQ(bubble->text, "EN Schnurr~");  // shown in the player's language
    EXPECT_NEAR(bubble->position().y, 0.62f, 1e-5f);
    EXPECT_FLOAT_EQ(bubble->modulate.a, 1.0f);

    w.run(1.1f);  // half way
    EXPECT_NEAR(bubble->position().y, 0.68f, 1e-3f);
    EXPECT_FLOAT_EQ(bubble->modulate.a, 1.0f);
    EXPECT_EQ(bubble->modulate.r, 1.0f);
    EXPECT_NEAR(bubble->modulate.g, 0.93f, 1e-6f);
    EXPECT_NEAR(bubble->modulate.b, 0.6f, 1e-6f);

    w.run(0.85f);  // 0.25 s left: half faded, text and outline alike
    EXPECT_NEAR(bubble->modulate.a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(bubble->outline_modulate.a, bubble->modulate.a);
    EXPECT_TRUE(bubble->visible());

    w.run(0.3f);
    EXPECT_FALSE(bubble->visible());
    EXPECT_EQ(w.voice().bubble_time(), 0.0f);

    // A new line starts afresh, low and opaque.
    w.view->say("Mrrh!");
    EXPECT_TRUE(bubble->visible());
    EXPECT_NEAR(bubble->position().y, 0.62f, 1e-5f);
    EXPECT_FLOAT_EQ(bubble->modulate.a, 1.0f);
    EXPECT_FLOAT_EQ(bubble->outline_modulate.a, 1.0f);
}

TEST(CatVoiceBubble, AHidingCatShowsAndPlaysNothing) {
    VoiceWorld w;
    w.frame();
    w.view->debug_force_state("hiding");
    const std::size_t before = w.device->starts.size();
    w.view->say("Miau! Frühstück?");
    w.frame();
    EXPECT_FALSE(w.voice().bubble()->visible());
    EXPECT_EQ(w.device->starts.size(), before);

    // Nor does an empty line, out of hiding.
    w.view->debug_force_state("lounge");
    w.view->say("");
    EXPECT_FALSE(w.voice().bubble()->visible());
    EXPECT_EQ(w.device->starts.size(), before);
}

TEST(CatVoiceSound, ALinePlaysANumberedVoiceOfItsKindAboveTheCatAtItsPitch) {
    VoiceWorld w;
    w.frame();
    const float pitch = cat_pitch(w.brumo());
    std::set<std::string> heard;
    for (int i = 0; i < 40; ++i) {
        const std::size_t from = w.device->starts.size();
        w.view->say("Miau! Frühstück?");
        const std::vector<std::string> names = w.started_names(from);
        ASSERT_EQ(names.size(), 1u);
        heard.insert(names[0]);
        const VoiceParams& p = w.device->starts.back().params;
        EXPECT_TRUE(p.positional);
        EXPECT_FALSE(p.looping);
        EXPECT_NEAR(p.position.x, 1.0f, 1e-5f);
        EXPECT_NEAR(p.position.y, 0.3f, 1e-5f);
        EXPECT_NEAR(p.position.z, 2.0f, 1e-5f);
        EXPECT_NEAR(p.gain, db_to_gain(-2.0), 1e-5);
        EXPECT_GE(p.pitch, pitch * 0.96f - 1e-5f);
        EXPECT_LE(p.pitch, pitch * 1.04f + 1e-5f);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"meow_demand_1", "meow_demand_2", "meow_demand_3"}));

    // A plain meow draws among its own two; a voice without recordings, and a line without a
    // voice, are silent (the bubble still shows them).
    const std::size_t from = w.device->starts.size();
    w.view->say("Miau!");
    const std::vector<std::string> meow = w.started_names(from);
    ASSERT_EQ(meow.size(), 1u);
    EXPECT_TRUE(meow[0] == "meow_1" || meow[0] == "meow_2") << meow[0];
    w.view->say("Mrrh!");
    w.view->say("Schnurr~");
    EXPECT_EQ(w.device->starts.size(), from + 1);
    EXPECT_EQ(w.voice().bubble()->text, "EN Schnurr~");

    // The cat's other sounds (a landing's thump) are heard through the bank where they happen.
    w.view->_play("thump", {0.5f, 0.0f, 1.0f}, -8.0f);
    ASSERT_EQ(w.started_names(from + 1), std::vector<std::string>{"thump"});
    EXPECT_EQ(w.device->starts.back().params.position, glm::vec3(0.5f, 0.0f, 1.0f));
    EXPECT_NEAR(w.device->starts.back().params.gain, db_to_gain(-8.0), 1e-5);
}

TEST(CatVoiceSound, AMeowOpensTheJawWhileItsRecordingPlaysAndShutsItAfter) {
    VoiceWorld w;
    w.frame();
    EXPECT_EQ(w.voice().jaw(), 0.0f);
    // Seconds from the line until the jaw is shut again, and how wide it opened.
    const auto open_for = [&w](std::string_view line) {
        w.view->say(line);
        float widest = 0.0f;
        float t = 0.0f;
        for (; t < 2.0f; t += FRAME) {
            w.frame();
            widest = std::max(widest, w.voice().jaw());
            if (t > 0.0f && w.voice().jaw() == 0.0f) break;
        }
        return std::pair{t, widest};
    };
    // The meow's recordings are 0.3 s long, played at the cat's pitch.
    const auto [meow_time, meow_jaw] = open_for("Miau!");
    EXPECT_NEAR(meow_time, 0.3f / cat_pitch(w.brumo()), 2.0f * FRAME);
    EXPECT_NEAR(meow_jaw, voice_jaw_open("meow"), 0.01f);
    // A trill without a recording still moves the mouth, a little and for the usual while.
    const auto [mrrh_time, mrrh_jaw] = open_for("Mrrh!");
    EXPECT_NEAR(mrrh_time, CatVoice::VOICE_SECONDS, 2.0f * FRAME);
    EXPECT_NEAR(mrrh_jaw, voice_jaw_open("mrrh"), 0.01f);
    // A line without a voice, and a hiding cat, keep it shut.
    w.view->say("Schnurr~");
    w.frame();
    EXPECT_EQ(w.voice().jaw(), 0.0f);
    w.view->debug_force_state("hiding");
    w.view->say("Miau!");
    w.frame();
    EXPECT_EQ(w.voice().jaw(), 0.0f);
}

TEST(CatVoiceSound, PurringSwellsInAboutASecondAndStopsOnlyOnceFadedBelowMinus50) {
    VoiceWorld w;
    w.frame();
    AudioPlayer* purr = w.voice().purr_player();
    ASSERT_NE(purr, nullptr);
    EXPECT_FALSE(purr->playing());
    EXPECT_FLOAT_EQ(purr->volume_db(), -60.0f);

    const std::size_t from = w.device->starts.size();
    w.view->_purr_hold = 2.0f;
    w.frame();
    EXPECT_TRUE(w.voice().purring());
    ASSERT_TRUE(purr->playing());
    ASSERT_EQ(w.started_names(from), std::vector<std::string>{"purr"});
    const VoiceParams& p = w.device->starts.back().params;
    EXPECT_TRUE(p.looping);
    EXPECT_NEAR(p.position.y, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(p.reference_distance, 1.5f);
    EXPECT_NEAR(p.pitch, 1.0f + (cat_pitch(w.brumo()) - 1.0f) * 0.5f, 1e-5f);
    EXPECT_EQ(purr->bus(), w.audio->bus(BUS_VOICES));

    w.run(1.0f);
    EXPECT_GT(purr->volume_db(), -10.0f);  // nearly there after a second
    EXPECT_LT(purr->volume_db(), -6.0f);
    w.run(0.9f);
    EXPECT_NEAR(purr->volume_db(), -6.0f, 0.5f);

    // The hold runs out: the purr fades, playing on until it is below -50 dB.
    float last_playing_db = 0.0f;
    float stopped_at = -1.0f;
    for (float t = 0.0f; t < 5.0f; t += FRAME) {
        w.frame();
        if (!purr->playing()) {
            stopped_at = t;
            break;
        }
        last_playing_db = purr->volume_db();
    }
    EXPECT_FALSE(w.voice().purring());
    ASSERT_GT(stopped_at, 0.0f) << "the purr never stopped";
    EXPECT_GE(last_playing_db, -50.0f - 0.6f);
    EXPECT_LT(purr->volume_db(), -50.0f);
    EXPECT_GT(stopped_at, 0.5f);  // it faded rather than cut off

    // In REACT the cat purrs without a hold.
    w.view->debug_force_state("react");
    w.frame();
    EXPECT_TRUE(w.voice().purring());
    EXPECT_TRUE(purr->playing());
}

TEST(CatVoiceSound, APurringCatBuzzesAPhoneWhileTouchedWithVibrationOn) {
    struct Case {
        const char* what;
        bool mobile;
        bool vibration;
        bool touched;
        bool purring;
        bool buzzes;
    };
    const Case cases[] = {
        {"a phone, stroking a purring cat", true, true, true, true, true},
        {"a desktop", false, true, true, true, false},
        {"vibration off", true, false, true, true, false},
        {"purring untouched", true, true, false, true, false},
        {"touched, not purring", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        VoiceWorld w(c.mobile);
        ASSERT_TRUE(w.settings.set_value("vibration", Value(c.vibration)));
        w.frame();
        w.view->_touch_active = c.touched;
        w.view->_touch_energy = 0.5f;
        // Nothing but the hold decides, and it is held up for the whole second.
        for (float t = 0.0f; t < 1.0f - 1e-4f; t += FRAME) {
            w.view->_purr_hold = c.purring ? 1.0f : 0.0f;
            w.frame();
        }
        if (!c.buzzes) {
            EXPECT_TRUE(w.buzzes.empty()) << c.what;
            continue;
        }
        // At once, then every 0.32 s: 0, 0.32, 0.64, 0.96.
        ASSERT_EQ(w.buzzes.size(), 4u) << c.what;
        for (const auto& [seconds, strength] : w.buzzes) {
            EXPECT_FLOAT_EQ(seconds, 0.028f);
            EXPECT_NEAR(strength, 0.25f + 0.35f * 0.5f, 1e-6f);
        }
    }
}

TEST(CatVoiceSound, DrinkingLapsHighAndQuietAndEatingSlurpsOrCrunchesByTheBowl) {
    VoiceWorld w;
    w.frame();
    AudioPlayer* loop = w.voice().activity_player();
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->bus(), w.audio->bus(BUS_EFFECTS));

    std::size_t from = w.device->starts.size();
    w.view->debug_force_state("drink");
    w.frame();
    EXPECT_EQ(w.voice().activity(), "lap");
    ASSERT_EQ(w.started_names(from), std::vector<std::string>{"slurp"});
    VoiceParams p = w.device->starts.back().params;
    EXPECT_TRUE(p.looping);
    EXPECT_FLOAT_EQ(p.pitch, 1.7f);
    EXPECT_NEAR(p.gain, db_to_gain(-14.0), 1e-5);
    EXPECT_NEAR(p.position.y, 0.2f, 1e-5f);
    w.run(2.0f);  // loops on, not started again
    EXPECT_TRUE(loop->playing());
    EXPECT_EQ(w.device->starts.size(), from + 1);

    // Wet food from a can in the wet bowl slurps, at the normal pitch and -6 dB.
    HomeData& home = *w.saves.home();
    home.bowls.wet = {"wet_salmon", 1.0};
    home.bowls.dry = {"dry", 1.0};
    from = w.device->starts.size();
    w.view->debug_force_state("eat");
    w.view->_eat_mode = "bowl";
    w.view->_eat_bowl = "wet";
    w.frame();
    ASSERT_EQ(w.started_names(from), std::vector<std::string>{"slurp"});
    p = w.device->starts.back().params;
    EXPECT_FLOAT_EQ(p.pitch, 1.0f);
    EXPECT_NEAR(p.gain, db_to_gain(-6.0), 1e-5);

    // The next meal, from the dry bowl, crunches.
    w.view->debug_force_state("sit");
    w.frame();
    EXPECT_FALSE(loop->playing());
    from = w.device->starts.size();
    w.view->debug_force_state("eat");
    w.view->_eat_bowl = "dry";
    w.frame();
    EXPECT_EQ(w.started_names(from), std::vector<std::string>{"crunch"});

    // Done eating: the loop stops.
    w.view->debug_force_state("lounge");
    w.frame();
    EXPECT_EQ(w.voice().activity(), "");
    EXPECT_FALSE(loop->playing());
}

int visible_hearts(const Node& view) {
    int n = 0;
    for (std::size_t i = 0; i < view.child_count(); ++i) {
        if (auto* s = dynamic_cast<Sprite3D*>(view.child(i)); s != nullptr && s->visible()) ++n;
    }
    return n;
}

TEST(CatVoiceHearts, AHeartRisesFadingFromTheCatAndIsGoneAfterOnePointFourSeconds) {
    VoiceWorld w;
    // The first frame makes one nearly invisible heart, so the first real one does not stall.
    w.frame();
    ASSERT_EQ(w.voice().heart_count(), 1u);
    for (std::size_t i = 0; i < w.view->child_count(); ++i) {
        if (auto* s = dynamic_cast<Sprite3D*>(w.view->child(i))) {
            EXPECT_LE(s->opacity, 0.01f);
        }
    }
    w.run(1.5f);
    EXPECT_EQ(w.voice().heart_count(), 0u);
    EXPECT_EQ(visible_hearts(*w.view), 0);

    w.view->_hearts += 1;  // a purring reaction asks for one
    w.frame();
    ASSERT_EQ(w.voice().heart_count(), 1u);
    Sprite3D* heart = nullptr;
    for (std::size_t i = 0; i < w.view->child_count(); ++i) {
        if (auto* s = dynamic_cast<Sprite3D*>(w.view->child(i)); s != nullptr && s->visible()) heart = s;
    }
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->texture, CatVoice::HEART_TEXTURE);
    EXPECT_FLOAT_EQ(heart->pixel_size, 0.0009f);
    EXPECT_EQ(heart->tint, glm::vec3(1.0f, 0.45f, 0.6f));
    EXPECT_TRUE(heart->billboard);
    EXPECT_TRUE(heart->no_depth_test);
    const glm::vec3 start = heart->position();
    EXPECT_NEAR(start.y, 0.42f, 0.18f * FRAME / 1.4f + 1e-5f);
    EXPECT_LE(std::abs(start.x), 0.05f + 0.04f * FRAME / 1.4f);
    EXPECT_LE(std::abs(start.z), 0.05f);

    w.run(0.7f - FRAME);  // half its time: half its rise, three quarters of its opacity (easing in)
    EXPECT_NEAR(heart->position().y, 0.42f + 0.09f, 1e-3f);
    EXPECT_NEAR(heart->opacity, 0.75f, 0.01f);
    EXPECT_NEAR(heart->position().z, start.z, 1e-6f);

    w.run(0.75f);
    EXPECT_EQ(w.voice().heart_count(), 0u);
    EXPECT_EQ(visible_hearts(*w.view), 0);

    // Two asked for in one frame: two rise, the first where the last one waited hidden.
    w.view->_hearts += 2;
    w.frame();
    EXPECT_EQ(w.voice().heart_count(), 2u);
    EXPECT_EQ(visible_hearts(*w.view), 2);
    EXPECT_TRUE(heart->visible());
    EXPECT_NEAR(heart->opacity, 1.0f, 0.01f);
}

}  // namespace
}  // namespace fellnest
