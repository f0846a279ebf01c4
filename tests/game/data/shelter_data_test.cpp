/*
 * Checks the shelter's waiting list from the making of a cat to the texts shown for it. refresh
 * keeps the list in home.shelter, stamped with its day: it drops entries it cannot show, may let
 * one cat leave on a new day, and fills the gaps through create_entry. All chance comes from the
 * Rng passed in, so many tests run a second generator with the same seed and predict the result
 * draw by draw. story_text, summary and character then turn a stored entry or cat into text,
 * translated if a function is given.
 */
#include "game/data/shelter_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/hash.h"
#include "game/data/breed_catalog.h"
#include "game/data/cat_genes.h"
#include "game/data/day_number.h"

namespace fellnest {
namespace {

constexpr double NOW = 1700000000.0;  // 22:13 UTC
// NOW lies 80000 seconds into UTC day 19675, so less than two hours remain before the day number
// changes. Tests that stay on the same day must add less than that.
const std::int64_t TODAY = day_number(NOW);
const double TOMORROW = NOW + SECONDS_PER_DAY;

// The entry must hold a cat, since the result of find is dereferenced unchecked. The reference
// points into the entry and is valid only as long as that lives.
const Value& cat_of(const Value& entry) { return *entry.find("cat"); }
std::string name_of(const Value& entry) { return text_at(cat_of(entry), "name"); }
// This refers to the list inside the home. Tests that need the state from before a refresh copy it
// into a Value::Array first.
const Value::Array& waiting(const HomeData& home) { return home.shelter.at("cats").as_array(); }

// Fills the placeholders the way a stored story has them. The lengths 4 and 5 are those of {er}
// and {ihn}, and the loops end because no replacement contains a placeholder itself.
std::string german(std::string_view story, const char* er, const char* ihn) {
    std::string s(story);
    for (std::size_t at; (at = s.find("{er}")) != std::string::npos;) s.replace(at, 4, er);
    for (std::size_t at; (at = s.find("{ihn}")) != std::string::npos;) s.replace(at, 5, ihn);
    return s;
}

// A value already at two decimals comes back from snap as the very same double, so an exact
// comparison is right here.
bool kept_to_two_decimals(double v) { return ShelterData::snap(v) == v; }

// Brumo living in the home makes his name taken, which the name checks below rely on.
HomeData home_with_brumo() {
    HomeData home;
    home.cats.push_back(std::make_shared<CatData>(create_brumo("p1", NOW)));
    return home;
}

// 0.125 is exact in binary and therefore a true half. 0.29 times 100 comes out just under 29 as a
// double, so cutting off the decimals would give 0.28 where rounding keeps 0.29.
TEST(ShelterData, SnapsToTwoDecimalsWithHalvesAwayFromZero) {
    EXPECT_EQ(ShelterData::snap(0.125), 0.13);
    EXPECT_EQ(ShelterData::snap(-0.125), -0.13);
    EXPECT_EQ(ShelterData::snap(0.124999), 0.12);
    EXPECT_EQ(ShelterData::snap(0.7), 0.7);
    EXPECT_EQ(ShelterData::snap(0.29), 0.29);
}

// Many seeds, so that every template, breed and the bent paw turn up.
TEST(ShelterData, ANewHomesFirstVisitFillsFiveValidCats) {
    // The breed is found by subtracting the chances from one draw between 0 and 1. A total below 1
    // would let a high draw run past the end of the pool.
    double pool_total = 0.0;
    for (const BreedChance& b : ShelterData::BREED_POOL) pool_total += b.chance;
    EXPECT_NEAR(pool_total, 1.0, 1e-12);

    // With a chance of 0.08 per cat, the 300 cats made here should include about 24 with a bent
    // paw.
    int bent = 0;
    for (std::uint64_t seed = 0; seed < 60; ++seed) {
        HomeData home = home_with_brumo();
        Rng rng(seed);
        ShelterData::refresh(home, NOW, rng);
        EXPECT_EQ(int_at(Value(home.shelter), "day", -1), TODAY);
        const Value::Array& cats = waiting(home);
        ASSERT_EQ(cats.size(), ShelterData::WAITING);

        ShelterData::NameSet names = {"Brumo"};
        for (const Value& entry : cats) {
            const CatData cat = CatData::from_dict(cat_of(entry));
            SCOPED_TRACE(cat.name + " of seed " + std::to_string(seed));
            EXPECT_TRUE(names.insert(cat.name).second) << "name repeats";
            const bool female = text_at(cat.genes, "sex") == "f";
            const auto& list = female ? ShelterData::NAMES_F : ShelterData::NAMES_M;
            EXPECT_NE(std::find(list.begin(), list.end(), cat.name), list.end());

            // The middle part is NOW in milliseconds as hexadecimal: 1700000000000 is 18bcfe56800.
            // The random part after the second underscore has no fixed length, so only its
            // presence is checked.
            EXPECT_EQ(cat.id.rfind("cat_18bcfe56800_", 0), 0u) << cat.id;
            EXPECT_GT(cat.id.size(), std::string("cat_18bcfe56800_").size());
            EXPECT_EQ(cat.owner_id, "");
            EXPECT_EQ(cat.story, "");
            EXPECT_EQ(cat.last_update, NOW);
            // The entry is a record's dictionary form as it reads back.
            EXPECT_EQ(cat.to_dict(), cat_of(entry));

            const auto& a = cat.appearance;
            // The upper bound is inclusive because snapping can reach it: a draw of 1.058 is
            // stored as 1.06.
            EXPECT_TRUE(a.size >= 0.86 && a.size <= 1.06 && kept_to_two_decimals(a.size)) << a.size;
            EXPECT_TRUE(a.pattern_seed >= 0.0 && a.pattern_seed <= 50.0 && kept_to_two_decimals(a.pattern_seed))
                << a.pattern_seed;
            EXPECT_TRUE(a.bent_paw.empty() || a.bent_paw == "front_left" || a.bent_paw == "front_right") << a.bent_paw;
            bent += !a.bent_paw.empty();
            for (const TraitKey& t : TRAITS) {
                const double v = cat.personality.*t.field;
                EXPECT_TRUE(v >= 0.15 && v <= 0.95 && kept_to_two_decimals(v)) << t.key << " " << v;
            }

            // The eyes come from the breed the pool names first: the one that is not "house".
            std::string_view main = "house";
            // A mix of house and another breed takes its eyes from the other one. A pure house cat
            // never enters the branch and keeps the starting value.
            for (const auto& [id, share] : cat.breed)
                if (id != "house") main = BreedCatalog::get(id).id;
            const auto eyes = BreedCatalog::get(main).eyes;
            EXPECT_NE(std::find(eyes.begin(), eyes.end(), a.eye_color), eyes.end()) << main << " " << a.eye_color;

            const std::string story = text_at(entry, "story");
            EXPECT_FALSE(story.empty());
            EXPECT_EQ(story.find("{er}"), std::string::npos) << story;
            EXPECT_EQ(story.find("{ihn}"), std::string::npos) << story;
        }
    }
    EXPECT_GT(bent, 0);
}

// The set of taken names is an input just like the seed, because it decides which names the draw
// can choose from.
TEST(ShelterData, TheSameSeedAndNamesGiveTheSameCatByteForByte) {
    const ShelterData::NameSet taken = {"Luna", "Felix"};
    Rng a(2024), b(2024), c(2025);
    const Value first = ShelterData::create_entry(NOW, a, taken);
    const Value second = ShelterData::create_entry(NOW, b, taken);
    EXPECT_EQ(first, second);
    EXPECT_EQ(hash_value(first), hash_value(second));
    EXPECT_NE(hash_value(first), hash_value(ShelterData::create_entry(NOW, c, taken)));
}

// The draw order is what lets a seed stand for a cat; replaying it draw by draw pins it.
TEST(ShelterData, CreateEntryDrawsInItsFixedOrder) {
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        // rng is used up by create_entry while replay repeats the same draws by hand. Each replay
        // call below therefore has to stay in its place, as moving one would shift every value
        // after it.
        Rng rng(seed), replay(seed);
        const Value entry = ShelterData::create_entry(NOW, rng, {"Mia"});
        const Value& cat = cat_of(entry);

        char suffix[16];
        // The number is printed without leading zeros, so it has one to eight digits. With the
        // underscore and the closing zero at most 10 of the 16 bytes are used.
        std::snprintf(suffix, sizeof suffix, "_%x", replay.next_u32());
        EXPECT_EQ(text_at(cat, "id"), "cat_18bcfe56800" + std::string(suffix));

        // One draw picks the breed mix by walking down the pool. If the first two chances were 0.5
        // and 0.3, a draw of 0.6 would leave 0.1 after the first and fall below 0 at the second,
        // which is then taken.
        double x = replay.uniform();
        const BreedChance* pool = nullptr;
        for (const BreedChance& b : ShelterData::BREED_POOL)
            if ((x -= b.chance) <= 0.0) {
                pool = &b;
                break;
            }
        ASSERT_NE(pool, nullptr);
        NumberMap mix;
        for (std::size_t i = 0; i < pool->count; ++i) mix.emplace(pool->shares[i].first, pool->shares[i].second);
        EXPECT_EQ(CatData::from_dict(cat).breed, mix);

        // The genes draw from the same generator and decide the sex, so they must come before the
        // name, whose list depends on it.
        const Value genes = CatGenes::random_for(mix, replay);
        EXPECT_EQ(*cat.find("genes"), genes);
        const bool female = text_at(genes, "sex") == "f";

        // The draw runs over the names still free, in list order. Mia being taken shortens the
        // female list by one, which changes both the range of the draw and the names behind the
        // later indices.
        std::vector<std::string_view> free;
        for (std::string_view n : female ? ShelterData::NAMES_F : ShelterData::NAMES_M)
            if (n != "Mia") free.push_back(n);
        EXPECT_EQ(text_at(cat, "name"), free[replay.below(static_cast<std::uint32_t>(free.size()))]);

        const auto eyes = BreedCatalog::get(pool->shares[0].first).eyes;
        const Value& app = *cat.find("appearance");
        EXPECT_EQ(text_at(app, "eye_color"), eyes[replay.below(static_cast<std::uint32_t>(eyes.size()))]);
        EXPECT_EQ(real_at(app, "pattern_seed", -1), ShelterData::snap(replay.uniform(0.0, 50.0)));
        EXPECT_EQ(real_at(app, "size", -1), ShelterData::snap(replay.uniform(0.86, 1.06)));
        std::string bent;
        // The side is drawn only if the first draw is below 0.08. The number of draws therefore
        // differs between cats, and drawing the side every time would change the traits and the
        // story of all the others.
        if (replay.uniform() < 0.08) bent = replay.uniform() < 0.5 ? "front_left" : "front_right";
        EXPECT_EQ(text_at(app, "bent_paw"), bent);
        // One draw per trait in the order of TRAITS, so reordering that table would give existing
        // seeds other characters.
        for (const TraitKey& t : TRAITS)
            EXPECT_EQ(real_at(*cat.find("personality"), t.key, -1), ShelterData::snap(replay.uniform(0.15, 0.95)))
                << t.key;
        const std::string_view story = ShelterData::STORIES[replay.below(8)];
        EXPECT_EQ(text_at(entry, "story"), female ? german(story, "sie", "sie") : german(story, "er", "ihn"));

        // The next values agree only if both generators have advanced equally far, which also
        // catches a surplus draw whose result is never used.
        EXPECT_EQ(rng.next_u32(), replay.next_u32()) << "create_entry made more or fewer draws";
    }
}

TEST(ShelterData, ATakenNameIsNeverGivenAndAFullListFallsBackBySex) {
    ShelterData::NameSet all;
    for (std::string_view n : ShelterData::NAMES_M) all.emplace(n);
    for (std::string_view n : ShelterData::NAMES_F) {
        EXPECT_FALSE(all.contains(n)) << n << " is in both lists";
        all.emplace(n);
    }
    // One name is left free for each sex, so the sex alone settles which name must come out.
    ShelterData::NameSet all_but_two = all;
    all_but_two.erase("Tom");
    all_but_two.erase("Nele");

    bool seen[2] = {false, false};
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        // Both calls start from the same seed and the sex is drawn before the name, so the two
        // cats share their sex although their taken names differ.
        Rng rng(seed), again(seed);
        const Value full = ShelterData::create_entry(NOW, rng, all);
        const bool female = text_at(*cat_of(full).find("genes"), "sex") == "f";
        // The bool serves as the index, 0 for male and 1 for female. Unless both turn up, one half
        // of the test would have checked nothing.
        seen[female] = true;
        EXPECT_EQ(name_of(full), female ? "Mieze" : "Kater");
        EXPECT_EQ(name_of(ShelterData::create_entry(NOW, again, all_but_two)), female ? "Nele" : "Tom");
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST(ShelterData, AVisitOnTheSameDayChangesNothingAndDrawsNothing) {
    HomeData home = home_with_brumo();
    Rng first(5);
    ShelterData::refresh(home, NOW, first);
    const Value::Object before = home.shelter;

    // untouched makes no draws, so equal next values prove that the visit took none from rng.
    Rng rng(77), untouched(77);
    ShelterData::refresh(home, NOW + 3000.0, rng);  // 23:03, still the same UTC day
    EXPECT_EQ(home.shelter, before);
    EXPECT_EQ(rng.next_u32(), untouched.next_u32());
}

TEST(ShelterData, AfterAnAdoptionTheSameDayRefillsWithoutRemoving) {
    HomeData home = home_with_brumo();
    Rng first(6);
    ShelterData::refresh(home, NOW, first);
    // The list is copied, edited and written back. The copy then serves as the expected first four
    // entries after the refill.
    Value::Array cats = waiting(home);
    cats.erase(cats.begin() + 2);  // adopted
    home.shelter["cats"] = Value(cats);

    Rng rng(8);
    ShelterData::refresh(home, NOW + 60.0, rng);
    const Value::Array& after = waiting(home);
    ASSERT_EQ(after.size(), 5u);
    // The range of four ends the comparison before the newcomer, which is appended at index 4 and
    // leaves the others in place.
    EXPECT_TRUE(std::equal(cats.begin(), cats.end(), after.begin()));
    for (const Value& e : cats) EXPECT_NE(name_of(after[4]), name_of(e));
}

// One uniform draw decides whether someone else adopted a cat overnight (below 0.5), a second
// which one; the gap is filled with a new cat. Replaying the generator predicts each outcome.
TEST(ShelterData, OnANewDayOneCatLeavesWithChanceOneHalf) {
    int left = 0, stayed = 0;
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        HomeData home = home_with_brumo();
        Rng first(seed);
        ShelterData::refresh(home, NOW, first);
        const Value::Array before = waiting(home);

        // The second day gets a generator of its own, so replay can begin right at the draws of
        // that visit and need not repeat the first day.
        Rng rng(1000 + seed), replay(1000 + seed);
        ShelterData::refresh(home, TOMORROW, rng);
        EXPECT_EQ(int_at(Value(home.shelter), "day", -1), TODAY + 1);
        const Value::Array& after = waiting(home);
        ASSERT_EQ(after.size(), 5u);

        if (replay.uniform() < 0.5) {
            ++left;
            Value::Array expected = before;
            expected.erase(expected.begin() + replay.below(5));
            // The taken names are gathered after the removal, so the name of the cat that left is
            // free again for its successor. Collecting them earlier would predict a different name
            // in some cases.
            ShelterData::NameSet taken = {"Brumo"};
            for (const Value& e : expected) taken.insert(name_of(e));
            expected.push_back(ShelterData::create_entry(TOMORROW, replay, taken));
            EXPECT_EQ(after, expected);
        } else {
            // With nobody leaving there is no gap to fill, so the visit costs exactly one draw.
            ++stayed;
            EXPECT_EQ(after, before);
        }
        EXPECT_EQ(rng.next_u32(), replay.next_u32());
    }
    // About 20 of the 40 seeds should fall on each side. The low limit only makes sure that both
    // branches were really tested.
    EXPECT_GT(left, 5);
    EXPECT_GT(stayed, 5);
}

TEST(ShelterData, StoredEntriesThatCannotBeShownAreDroppedAndReplaced) {
    HomeData home;
    Rng first(3);
    const Value good = ShelterData::create_entry(NOW, first, {});
    Value no_cat = Value::object();
    no_cat["cat"] = Value("Felix");
    no_cat["story"] = Value("x");
    home.shelter["day"] = Value(static_cast<double>(TODAY));  // as read back from JSON
    // One entry is no dictionary and one has text where the cat should be. Both go, the good one
    // moves up to index 0, and four new cats follow it.
    home.shelter["cats"] = Value(Value::Array{Value(5), no_cat, good});

    Rng rng(4);
    ShelterData::refresh(home, NOW, rng);
    const Value::Array& cats = waiting(home);
    ASSERT_EQ(cats.size(), 5u);
    EXPECT_EQ(cats[0], good);  // same day: it stays
    for (const Value& e : cats) EXPECT_TRUE(cat_of(e).is_object());

    // A cats value of the wrong type counts as an empty list, so the shelter fills up again even
    // on the same day.
    home.shelter["cats"] = Value("not a list");
    ShelterData::refresh(home, NOW, rng);
    EXPECT_EQ(waiting(home).size(), 5u);
}

// An entry stores the finished German text and not which template it came from. story_text finds
// the template by matching the text against the forms for the cat's sex, translates it with the
// placeholders still in, and then puts in the translated pronouns.
TEST(ShelterData, StoryTextTranslatesTheTemplateAndFillsTranslatedPronouns) {
    // The pronouns are recognised by context alone, which differs by sex and case. Other texts
    // come back in brackets, so the result shows that the template was translated as a whole.
    const TranslateFn tr = [](std::string_view text, std::string_view context) -> std::string {
        if (context == "Pronomen Katze") return "she";
        if (context == "Pronomen Katze Akkusativ") return "her";
        if (context == "Pronomen Kater") return "he";
        if (context == "Pronomen Kater Akkusativ") return "him";
        return "[" + std::string(text) + "]";
    };
    // Builds just the two parts story_text is shown to need, the sex and the story. Indexing
    // creates the nested dictionaries on the way.
    auto entry = [](const char* sex, std::string story) {
        Value e = Value::object();
        e["cat"]["genes"]["sex"] = Value(sex);
        e["story"] = Value(std::move(story));
        return e;
    };
    const std::string_view s0 = ShelterData::STORIES[0], s5 = ShelterData::STORIES[5];

    const Value female = entry("f", german(s0, "sie", "sie"));
    EXPECT_EQ(ShelterData::story_text(female), german(s0, "sie", "sie"));
    EXPECT_EQ(ShelterData::story_text(female, tr), "[" + german(s0, "she", "her") + "]");
    EXPECT_EQ(ShelterData::story_text(entry("m", german(s5, "er", "ihn")), tr), "[" + german(s5, "he", "him") + "]");
    // Texts that match no template of the cat's sex are shown as stored.
    EXPECT_EQ(ShelterData::story_text(entry("f", german(s0, "er", "ihn")), tr), german(s0, "er", "ihn"));
    EXPECT_EQ(ShelterData::story_text(entry("m", "Ein Kater."), tr), "Ein Kater.");
    EXPECT_EQ(ShelterData::story_text(Value(3), tr), "");
}

TEST(ShelterData, SummaryIsTheSexWordAndTheBreedLabel) {
    CatData cat;
    cat.genes["sex"] = Value("f");
    cat.breed = {{"house", 0.4}, {"siamese", 0.6}};
    EXPECT_EQ(ShelterData::summary(cat), "Katze · Siam-Hauskatze-Mischling");
    // Without a sex gene the cat counts as male.
    cat.genes = Value::object();
    cat.breed = {{"house", 1.0}};
    EXPECT_EQ(ShelterData::summary(cat), "Kater · Hauskatze");
    const TranslateFn tr = [](std::string_view text, std::string_view context) {
        return std::string(context) + ":" + std::string(text);
    };
    // The sex word is translated with a context of its own while the breed label gets an empty
    // one.
    EXPECT_EQ(ShelterData::summary(cat, tr), "männlich:Kater · :Hauskatze");
}

constexpr Personality MIDDLE{.playful = 0.5, .cuddly = 0.5, .shy = 0.5, .greedy = 0.5, .loves_boxes = 0.5,
                             .active = 0.5, .talkative = 0.5, .curious = 0.5, .clingy = 0.5};

// A second trait is changed only when its pointer is given, so cases about a single trait can
// leave out the last two arguments.
CatData with(double Personality::*trait, double value, double Personality::*other = nullptr, double other_value = 0) {
    CatData c;
    c.personality = MIDDLE;
    c.personality.*trait = value;
    if (other != nullptr) c.personality.*other = other_value;
    return c;
}

TEST(ShelterData, CharacterSketchesTheTraitsOverAndUnderTheirMarks) {
    // A high clingy adds no word to the sketch, so the cat still reads as balanced and only the
    // remark about the paw is added.
    CatData bent = with(&Personality::clingy, 0.95);
    bent.appearance.bent_paw = "front_right";
    CatData everything;
    // All nine traits are high but only eight words appear, since clingy has none. shy needs no
    // more than 0.7 because its mark is lower than those of the others.
    everything.personality = {.playful = 0.8, .cuddly = 0.8, .shy = 0.7, .greedy = 0.8, .loves_boxes = 0.8,
                              .active = 0.8, .talkative = 0.8, .curious = 0.8, .clingy = 0.8};
    struct Case {
        const char* label;
        CatData cat;
        std::string sketch;
    };
    const Case cases[] = {
        {"shy and sleepy", with(&Personality::shy, 0.2, &Personality::active, 0.2), "Neugierig auf Menschen, verschlafen"},
        {"nothing stands out, a bent paw", bent,
         "Ausgeglichen – hat eine eingeknickte Vorderpfote, kommt aber prima zurecht"},
        {"every word in its order", everything,
         "Verschmust, verspielt, anfangs scheu, verfressen, liebt Kartons, voller Energie, gesprächig, neugierig"},
        {"record defaults", CatData{}, "Ausgeglichen"},
        // A trait shown as 0.70 is not over 0.7, though its double may lie a hair above.
        {"0.70 is not over 0.7", with(&Personality::cuddly, 0.7), "Ausgeglichen"},
        {"0.70 a hair above", with(&Personality::cuddly, 0.7 + 1e-12), "Ausgeglichen"},
        {"0.71 is over 0.7", with(&Personality::cuddly, 0.71), "Verschmust"},
        {"0.30 a hair below is not under 0.3", with(&Personality::shy, 0.3 - 1e-12), "Ausgeglichen"},
        {"0.29 is under 0.3", with(&Personality::shy, 0.29), "Neugierig auf Menschen"},
        {"0.75 a hair above is not over 0.75", with(&Personality::active, 0.75 + 1e-12), "Ausgeglichen"},
        {"0.25 a hair below is not under 0.25", with(&Personality::active, 0.25 - 1e-12), "Ausgeglichen"},
        {"shy's own mark", with(&Personality::shy, 0.66), "Anfangs scheu"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShelterData::character(c.cat), c.sketch) << c.label;
}

// The capital letter is applied after the translation, so translators receive the words in lower
// case.
TEST(ShelterData, CharacterCapitalisesTheTranslatedSketch) {
    const TranslateFn tr = [](std::string_view text, std::string_view) -> std::string {
        // The first letter takes two bytes in UTF-8, so raising only the first byte would not turn
        // ü into Ü.
        if (text == "verschmust") return "überaus anhänglich";
        if (text == "ausgeglichen") return "even-tempered";
        return std::string(text);
    };
    EXPECT_EQ(ShelterData::character(with(&Personality::cuddly, 0.9), tr), "Überaus anhänglich");
    EXPECT_EQ(ShelterData::character(CatData{}, tr), "Even-tempered");
}

}  // namespace
}  // namespace fellnest
