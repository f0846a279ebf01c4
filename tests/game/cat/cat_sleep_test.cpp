// Where cats sleep and nap: the weights of the places by character, habit and distance, places
// another sleeping cat holds, placed items, the draw that picks one, a sleeping cat restored at
// start, going to sleep, creeping under the bed and naps.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "game/cat/cat_sleep.h"
#include "game/cat/cat_view.h"
#include "game/home/placed_item.h"
#include "tests/game/cat/cat_life_world.h"

namespace fellnest {
namespace {

using testing::CatWorld;
using State = CatState;

// Returns the weight of the first candidate with that name. An empty result means the place was
// not offered at all, which the tests keep apart from a small weight.
std::optional<double> weight_of(const std::vector<SleepCandidate>& candidates, std::string_view place) {
    for (const SleepCandidate& c : candidates) {
        if (c.place == place) return c.weight;
    }
    return std::nullopt;
}

// Distance on the floor plan: only x and z count, so a spot and the floor point beside it compare
// without their difference in height.
float flat_distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// ---- Weights -------------------------------------------------------------------------------------

TEST(SleepPlaces, WeightsCountCharacterHabitsAndDistance) {
    CatWorld world;
    ASSERT_NE(world.spots(), nullptr);
    struct Case {
        std::string_view who;      // a family id, or "" for a fresh record with default traits
        std::string_view trait;    // set to `level` on the fresh record
        double level;
        std::string_view place;
        std::string_view stand_at;  // the cat stands on this spot ...
        glm::vec3 offset;           // ... moved by this
        bool asleep;
        std::optional<double> weight;  // none: not a candidate
    };
    // The sums read as base weight, share of a trait, then habit bonus. A trait counts 1.5 times
    // its level: Nelka's cuddly 0.75 gives 1.125, so bed_top weighs 1.2 + 1.125 + 3.0 = 5.325.
    // Place and spot names are different sets: the place human_bed lies at the spot bed_under,
    // cat_bed at bed. All rows but the second stand on the place's own spot, so distance takes
    // nothing off them.
    const Case cases[] = {
        {"", "", 0.0, "cat_bed", "bed", {0.0f, 0.0f, 0.0f}, true, 3.0},
        // Three metres across and four along: five metres away, so divided by 2.25. Height
        // does not count.
        {"", "", 0.0, "cat_bed", "bed", {3.0f, 0.7f, 4.0f}, true, 3.0 / 2.25},
        {"", "cuddly", 1.0, "human_bed", "bed_under", {}, true, 0.8 + 1.5},
        {"", "cuddly", 1.0, "human_bed", "bed_under", {}, false, std::nullopt},  // never for a nap
        {"", "loves_boxes", 0.2, "tree_cave", "tree_cave", {}, true, 0.3 + 0.3},
        {"", "", 0.0, "tree_mid", "tree_mid", {}, true, 1.2},  // no trait of its own
        // Without the habit nobody sleeps under the bed.
        {"", "", 0.0, "under_bed", "under_bed", {}, true, std::nullopt},
        {"moffel", "", 0.0, "under_bed2", "under_bed2", {}, true, std::nullopt},
        {"sakri", "", 0.0, "under_bed", "under_bed", {}, true, 4.0},
        {"sakri", "", 0.0, "under_bed2", "under_bed2", {}, false, 4.0},
        // Nelka: cuddly 0.75, active 0.65, and the habits under_legs and shower.
        {"nelka", "", 0.0, "bed_top", "bed_top", {}, true, 1.2 + 1.125 + 3.0},
        {"nelka", "", 0.0, "sofa", "sofa", {}, true, 1.5 + 1.125 + 2.0},
        {"nelka", "", 0.0, "shower_top", "shower_top", {}, true, 0.15 + 0.975 + 5.0},
        // Pirko: trousers.
        {"pirko", "", 0.0, "jeans", "jeans", {}, true, 0.2 + 10.0},
        {"moffel", "", 0.0, "jeans", "jeans", {}, true, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " " + std::string(c.place) + (c.asleep ? " asleep" : " nap"));
        CatData cat = c.who.empty() ? CatData{} : create_family_member(c.who, "owner", world.now);
        // The pointer is used unchecked, so a trait named in the table must be one that find()
        // knows.
        if (!c.trait.empty()) *cat.personality.find(c.trait) = c.level;
        SleepQuestion q;
        q.spots = world.spots();
        q.cat = &cat;
        q.from = world.spot(c.stand_at) + c.offset;
        q.asleep = c.asleep;
        std::vector<SleepCandidate> candidates;
        sleep_candidates(q, candidates);
        const std::optional<double> got = weight_of(candidates, c.place);
        // Stops the test on a mismatch, so `*got` below is read only when there is a value.
        ASSERT_EQ(got.has_value(), c.weight.has_value());
        if (c.weight) {
            EXPECT_NEAR(*got, *c.weight, 1e-9);
        }
    }
}

// Order matters as well as content, because the draw walks the list from the front. The expected
// names come from SLEEP_SPOTS itself, so a new row in that table needs no change here unless it
// depends on a habit.
TEST(SleepPlaces, EveryPlaceOfTheFlatIsACandidateInTableOrder) {
    CatWorld world;
    CatData cat;
    SleepQuestion q;
    q.spots = world.spots();
    q.cat = &cat;
    q.from = world.spot("sofa");
    std::vector<SleepCandidate> candidates;
    sleep_candidates(q, candidates);
    // All but the two under the bed, which only a habit gives weight.
    std::vector<std::string_view> expected;
    for (const SleepPlace& p : SLEEP_SPOTS) {
        if (!is_crawl_spot(p.name)) expected.push_back(p.name);
    }
    std::vector<std::string_view> got;
    for (const SleepCandidate& c : candidates) got.push_back(c.place);
    EXPECT_EQ(got, expected);
    // Without a spot table there is nowhere but the cat bed's fallback.
    q.spots = nullptr;
    // The vector still holds the places from the first call, so finding it empty also shows that
    // sleep_candidates() clears what it is given.
    sleep_candidates(q, candidates);
    EXPECT_TRUE(candidates.empty());
}

TEST(SleepPlaces, APlaceWithinReachOfAnotherSleeperIsTaken) {
    CatWorld world;
    CatData cat;
    const glm::vec3 bed = world.spot("bed");
    struct Case {
        glm::vec3 other;
        bool taken;
    };
    // Straight-line distance, height included.
    const Case cases[] = {{bed, true},
                          {bed + glm::vec3(0.34f, 0.0f, 0.0f), true},
                          {bed + glm::vec3(0.2f, 0.2f, 0.2f), true},
                          {bed + glm::vec3(0.36f, 0.0f, 0.0f), false},
                          {bed + glm::vec3(0.0f, 0.36f, 0.0f), false}};
    for (const Case& c : cases) {
        SleepQuestion q;
        q.spots = world.spots();
        q.cat = &cat;
        q.from = bed;
        // The span only points at the row's vector and copies nothing, so the row has to outlive
        // every use of the question.
        q.taken = std::span<const glm::vec3>(&c.other, 1);
        std::vector<SleepCandidate> candidates;
        sleep_candidates(q, candidates);
        EXPECT_EQ(!weight_of(candidates, "cat_bed").has_value(), c.taken) << c.other.x << " " << c.other.y;
    }
}

// A bought cushion in the bedroom, which offers a place of its own.
void place_cushion(CatWorld& world, const glm::vec3& at) {
    // Builds the nodes of a placed item by hand: the group, a holder that carries the entry mark,
    // and a model under it. The caller then finds the result in the table's placed_spots().
    Node& root = *world.flat->root;
    // An existing group is reused, so the flat never ends up with two of the same name.
    Node* group = root.get_node(PLACED_GROUP);
    if (group == nullptr) group = &root.add<Node>(PLACED_GROUP);
    Node& holder = group->add<Node>("Placed_c0c0a1");
    Value entry = Value::object();
    // The same id as in the holder's name, so node and entry agree.
    entry["uid"] = Value(std::string("c0c0a1"));
    entry["id"] = Value(std::string("cushion"));
    holder.add_mark(PLACED_ENTRY_MARK, entry);
    holder.set_position(at);
    auto& model = holder.add<MeshInstance>(
        "Model", std::make_shared<Mesh>(make_box({0.4f, 0.1f, 0.4f}), std::make_shared<StandardMaterial>("Felt")));
    model.set_position({0.0f, 0.05f, 0.0f});
    // Has to come last: the nodes must be complete before the table is rebuilt from them.
    world.flat->table.rebuild(root, "bedroom");
}

TEST(SleepPlaces, PlacedItemsWeighTwoWhereverTheyAre) {
    // This test adds nodes and rebuilds the spot table, so it asks for a flat of its own and not
    // the shared one.
    CatWorld world(CatWorld::Flat::Own);
    place_cushion(world, {1.8f, 0.0f, 0.6f});
    ASSERT_EQ(world.flat->table.placed_spots().size(), 1u);
    // Taken from the table, since the place to lie on need not be the holder's position on the
    // floor.
    const glm::vec3 cushion = world.flat->table.placed_spots()[0].spot;
    CatData cat;
    // Asked once from the cushion itself and once from the counter. Both must give exactly 2.0,
    // where a table place would lose weight with distance.
    for (const glm::vec3& from : {cushion, world.spot("counter_top")}) {
        SleepQuestion q;
        q.spots = world.spots();
        q.cat = &cat;
        q.from = from;
        std::vector<SleepCandidate> candidates;
        sleep_candidates(q, candidates);
        ASSERT_FALSE(candidates.empty());
        // Placed items follow the places of the table, so the only one here is the last candidate.
        EXPECT_EQ(candidates.back().place, PLACED_SLEEP);
        EXPECT_DOUBLE_EQ(candidates.back().weight, 2.0);
        EXPECT_EQ(candidates.back().spot, cushion);

        // 0.1 away is well inside the reach of another sleeper, so placed items obey the same rule
        // as the table's places.
        const glm::vec3 sleeper = cushion + glm::vec3(0.1f, 0.0f, 0.0f);
        q.taken = std::span<const glm::vec3>(&sleeper, 1);
        sleep_candidates(q, candidates);
        EXPECT_FALSE(weight_of(candidates, PLACED_SLEEP).has_value());
    }
}

TEST(SleepPlaces, TheDrawTakesTheFirstPlaceThatBringsItToZero) {
    const std::vector<SleepCandidate> candidates = {
        {"cat_bed", {1.0f, 0.0f, 0.0f}, 3.0},
        {"sofa", {2.0f, 0.0f, 0.0f}, 1.5},
        {"sill", {3.0f, 0.0f, 0.0f}, 0.5},
    };
    struct Case {
        double r;
        std::string_view place;
    };
    // The draw takes each weight off r in turn until nothing is left. 3.0 - 3.0 is exactly 0 and
    // stays with the cat bed; 3.001 leaves 0.001 for the sofa; 4.75 leaves 1.75, then 0.25, which
    // the sill's 0.5 covers. An r beyond the sum falls to the last place instead of to none.
    const Case cases[] = {{0.0, "cat_bed"}, {2.999, "cat_bed"}, {3.0, "cat_bed"}, {3.001, "sofa"},
                          {4.5, "sofa"},    {4.75, "sill"},     {5.0, "sill"},
                          {5.0 + 1e-9, "sill"}};  // rounding past the total
    for (const Case& c : cases) {
        EXPECT_EQ(pick_sleep_candidate(candidates, c.r, {}).place, c.place) << c.r;
    }
    EXPECT_DOUBLE_EQ(total_weight(candidates), 5.0);
    // With no candidates the answer is still usable: the cat bed's name at the fallback position
    // given as the third argument.
    const SleepCandidate none = pick_sleep_candidate({}, 0.0, {0.5f, 0.0f, -0.5f});
    EXPECT_EQ(none.place, "cat_bed");
    EXPECT_EQ(none.spot, glm::vec3(0.5f, 0.0f, -0.5f));
}

TEST(SleepPlaces, ArrivingAsleepBringsThePlacesStateAndLine) {
    EXPECT_EQ(arrival_sleep_place("human_bed").state, State::UNDER_BLANKET);
    EXPECT_EQ(arrival_sleep_place("sofa").line, "*schläft auf dem Sofa ein*");
    EXPECT_EQ(arrival_sleep_place("tree_top").line, "");
    // A placed item sleeps like the cat bed.
    EXPECT_EQ(&arrival_sleep_place(PLACED_SLEEP), &CAT_BED);
    // Addresses are compared, not contents: an unknown name must give the CAT_BED row itself.
    EXPECT_EQ(&arrival_sleep_place("nowhere"), &CAT_BED);
}

// ---- A sleeping cat at start -----------------------------------------------------------------------

TEST(SleepPlaces, ASleepingRecordStartsAtItsPlaceOrInTheCatBed) {
    struct Case {
        bool real_flat;
        std::string_view saved;
        std::string_view spot;  // where it lies; "" for the origin
        State state;
    };
    // State and spot both come from the saved place's row, so human_bed starts under the blanket.
    // Names without a row, "placed" among them, fall back to the cat bed, and without a spot table
    // the position falls back to the origin.
    const Case cases[] = {
        {true, "tree_top", "tree_top", State::SLEEP},
        {true, "human_bed", "bed_under", State::UNDER_BLANKET},
        {true, "under_bed", "under_bed", State::SLEEP},
        {true, "placed", "bed", State::SLEEP},
        {true, "sofa_cushion", "bed", State::SLEEP},  // a name that is no place
        {true, "", "bed", State::SLEEP},
        // No spot table (the shelter): the place's spot is missing, the cat bed's too.
        {false, "tree_top", "", State::SLEEP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        CatWorld world(c.real_flat ? CatWorld::Flat::Shared : CatWorld::Flat::None);
        CatData& cat = world.brumo();
        cat.is_sleeping = true;
        // The record must be complete before the view is added: the checks below come before any
        // frame, so the view has to place itself while it is being set up.
        cat.sleep_spot = c.saved;
        // Away from the origin on purpose, so that in the row without spots a cat that simply
        // stayed put would fail.
        CatView& view = world.add_view(cat, {0.3f, 0.0f, 0.3f});
        EXPECT_EQ(view._state, c.state);
        EXPECT_EQ(view.position(), world.spot(c.spot));
        // It sleeps on: duration 0 does not end a state the timer never ends.
        world.run(1.0f);
        EXPECT_EQ(view._state, c.state);
        EXPECT_EQ(view.position(), world.spot(c.spot));
    }
}

TEST(SleepPlaces, CatsThatFellAsleepInTheCatBedWhileAwayStartApart) {
    CatWorld world;
    std::vector<CatView*> sleepers;
    for (std::string_view id : {"", "nelka", "moffel"}) {
        CatData& cat = id.empty() ? world.brumo() : world.add_family(id);
        cat.is_sleeping = true;
        cat.sleep_spot = "cat_bed";  // what the needs simulation writes
        // All three get the same seed, so they cannot end up apart merely through different random
        // numbers.
        sleepers.push_back(&world.add_view(cat, {}, 3));
    }
    EXPECT_EQ(sleepers[0]->position(), world.spot("bed"));
    EXPECT_EQ(sleepers[0]->cat()->sleep_spot, "cat_bed");
    for (std::size_t i = 0; i < sleepers.size(); ++i) {
        const CatView& view = *sleepers[i];
        // The state is looked up from the record as it is now, since a cat that had to move has
        // its sleep_spot rewritten and may lie under the blanket.
        const SleepPlace& row = arrival_sleep_place(view.cat()->sleep_spot);
        EXPECT_EQ(view._state, row.state) << i;
        // Compares each sleeper with those before it, which covers every pair once.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_GE(glm::distance(view.position(), sleepers[j]->position()), SLEEP_SPOT_TAKEN) << i << " " << j;
        }
        if (i > 0) {
            EXPECT_NE(view.cat()->sleep_spot, "cat_bed");
        }
    }
}

// ---- Going to sleep, creeping in, naps ---------------------------------------------------------------

TEST(SleepPlaces, AFallingAsleepRecordWalksToItsPlaceAndSaysItsLine) {
    CatWorld world;
    CatData& cat = world.brumo();
    CatView& view = world.add_view(cat, {0.4f, 0.0f, 0.2f}, 11);
    // With 30 seconds left, the state's own timer cannot be what ends the sitting in the single
    // frame that follows.
    view._enter(State::SIT, 30.0f);
    cat.is_sleeping = true;  // as the needs simulation puts a tired cat to sleep
    world.frame();
    ASSERT_EQ(view._state, State::WALK);
    // The place is drawn at random, so the expected state and line are looked up from what the
    // view wrote into the record when it set off.
    const SleepPlace* place = find_sleep_place(cat.sleep_spot);
    ASSERT_NE(place, nullptr) << cat.sleep_spot;
    EXPECT_EQ(view._arrive_state, place->state);
    EXPECT_EQ(view._arrive_text, place->line);
    ASSERT_TRUE(world.run_until([&] { return view._state == place->state; }, 90.0f));
    EXPECT_LT(glm::distance(view.position(), world.spot(spot_key_name(place->spot))), 0.06f);
    EXPECT_EQ(view.last_said(), place->line);
    // It keeps to its place while the record sleeps.
    world.run(5.0f);
    EXPECT_EQ(view._state, place->state);
}

// Calls the walk directly with a fixed place, so no draw is involved, then follows it in two
// parts: the route over free floor and the creeping to the spot itself.
TEST(SleepPlaces, ACrawlPlaceIsReachedFromTheNearestFreeFloorPointByCreeping) {
    CatWorld world;
    CatData& cat = world.brumo();
    CatView& view = world.add_view(cat, {0.0f, 0.0f, 0.3f});
    cat.is_sleeping = true;
    const glm::vec3 under = world.spot("under_bed");
    const glm::vec3 entry = world.flat->table.paths().nearest_free(under);
    // Checks the premise: if the spot were free floor, the walk could end on it and there would be
    // nothing to creep.
    ASSERT_GT(flat_distance(entry, under), 0.05f);  // the bed blocks the floor there

    view._walk_to_rest({"under_bed", under, 4.0}, State::SLEEP, 0.0f, "*kriecht unters Bett*");
    ASSERT_EQ(view._crawl_to, under);
    ASSERT_FALSE(view.motion._route.empty());
    // The route stops at the free point; the target under the bed is kept apart in _crawl_to.
    EXPECT_EQ(view.motion._route.back().to, entry);
    // The state changes to SLEEP on arrival at the entry, before the creeping, so the position
    // read next is where that starts.
    ASSERT_TRUE(world.run_until([&] { return view._state == State::SLEEP; }, 60.0f));
    const glm::vec3 start = view.position();
    EXPECT_LT(flat_distance(start, entry), 0.06f);
    // It creeps in with a sine ease over 0.9 s, from the arrival's frame on: half way at half
    // the time.
    const int half = static_cast<int>(std::lround(0.45f / testing::FRAME));
    // Starts at 1 because the frame in which the arrival was seen already counts towards the
    // creeping.
    for (int i = 1; i < half; ++i) world.frame();
    // A sine ease is symmetric, so half the time means exactly half the way.
    EXPECT_NEAR(glm::distance(view.position(), (start + under) * 0.5f), 0.0f, 0.01f);
    // 0.45 seconds are left, so half a second is enough to finish.
    world.run(0.5f);
    EXPECT_LT(glm::distance(view.position(), under), 1e-4f);
    EXPECT_EQ(view._state, State::SLEEP);
}

TEST(SleepPlaces, ACatWithTheUnderBedHabitOftenSleepsUnderTheBedAndOthersNever) {
    CatWorld world;
    // Standing next to the bed keeps distance from thinning out the weight of the places under it.
    const glm::vec3 beside_bed = world.flat->table.paths().nearest_free(world.spot("under_bed"));
    constexpr int TRIES = 200;
    for (std::string_view who : {"sakri", "moffel"}) {
        CatData& cat = world.add_family(who);
        int under = 0;
        for (int i = 0; i < TRIES; ++i) {
            // Every try draws with its own seed on a new view, removed again right after the draw
            // so that 200 of them do not pile up in the world.
            CatView& view = world.add_view(cat, beside_bed, 100 + i);
            if (is_crawl_spot(view._pick_sleep_spot(true).place)) ++under;
            world.views.pop_back();
        }
        // Beside the bed the two places under it weigh about 0.29 of all for Sakri.
        if (who == "sakri") {
            // A share of 0.29 would mean about 58 hits in 200; asking for more than 40 leaves room
            // for chance.
            EXPECT_GT(under, TRIES / 5);
        } else {
            EXPECT_EQ(under, 0);
        }
    }
}

// Runs two rounds of draws against the same first cat: while it sleeps its place must never come
// up, and once it is awake the place must come up again.
TEST(SleepPlaces, TwoSleepersNeverShareAPlaceNorTheWayToOne) {
    struct Case {
        std::string_view place;
        bool walking;  // still on its way there
    };
    for (const Case& c : {Case{"cat_bed", false}, Case{"tree_top", true}, Case{"under_bed", true}}) {
        SCOPED_TRACE(c.place);
        CatWorld world;
        CatData& first = world.brumo();
        CatData& second = world.add_family("sakri");
        const SleepPlace& row = *find_sleep_place(c.place);
        const glm::vec3 spot = world.spot(spot_key_name(row.spot));
        CatView& sleeper = world.add_view(first, world.spot("sofa"));
        first.is_sleeping = true;
        if (c.walking) {
            // For a sleeper on its way the destination has to count as held, not the spot where it
            // happens to be, since it is still walking when the others draw.
            sleeper._walk_to_rest({c.place, spot, 1.0}, row.state, 0.0f, "");
            world.frame();
            ASSERT_TRUE(sleeper.is_walking());
        } else {
            sleeper.set_position(spot);
            sleeper._enter(State::SLEEP);
        }
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            // The second cat starts right beside the held spot, where distance takes hardly
            // anything off that place's weight and a clash would be most likely.
            CatView& other = world.add_view(second, spot + glm::vec3(0.2f, 0.0f, 0.2f), seed);
            // Measures distance instead of comparing names, so a neighbouring place within reach
            // of the sleeper counts as a clash too.
            EXPECT_GE(glm::distance(other._pick_sleep_spot(true).spot, spot), SLEEP_SPOT_TAKEN);
            world.views.pop_back();
        }
        // A cat that only naps there holds nothing.
        first.is_sleeping = false;
        // Shows that the place was avoided above because it was held and not because it is rarely
        // drawn. One hit is enough and ends the loop.
        bool shared = false;
        for (std::uint64_t seed = 1; seed <= 200 && !shared; ++seed) {
            CatView& other = world.add_view(second, spot, seed);
            shared = other._pick_sleep_spot(true).place == c.place;
            world.views.pop_back();
        }
        EXPECT_TRUE(shared);
    }
}

TEST(SleepPlaces, ANapLoungesAwakeAndNeverUnderTheBlanket) {
    CatWorld world;
    CatData& cat = world.brumo();
    // The highest cuddliness gives human_bed its best weight, 0.8 + 1.5 = 2.3, so if naps allowed
    // it, 150 draws beside it would very likely show it.
    cat.personality.cuddly = 1.0;
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        CatView& view = world.add_view(cat, world.spot("bed_under"), seed);
        EXPECT_NE(view._pick_sleep_spot(false).place, "human_bed");
        world.views.pop_back();
    }
    CatView& view = world.add_view(cat, world.spot("tree_mid"), 3);
    view._take_nap(40.0f, "*macht ein Nickerchen*");
    EXPECT_EQ(view._state, State::WALK);
    EXPECT_EQ(view._arrive_state, State::LOUNGE);
    EXPECT_FLOAT_EQ(view._arrive_duration, 40.0f);
    ASSERT_TRUE(world.run_until([&] { return view._state == State::LOUNGE; }, 90.0f));
    EXPECT_EQ(view.last_said(), "*macht ein Nickerchen*");
    // A nap is a matter of the view alone: the record neither sleeps nor names a place, which is
    // why a napping cat holds nothing against others.
    EXPECT_FALSE(cat.is_sleeping);
    EXPECT_TRUE(cat.sleep_spot.empty());
    // The tolerance allows for time already counted down by the frame in which the arrival was
    // noticed.
    EXPECT_NEAR(view._state_time, 40.0f, 0.1f);
}

}  // namespace
}  // namespace fellnest
