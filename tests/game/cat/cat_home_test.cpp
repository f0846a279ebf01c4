// Cats in the home scene: clingy cats follow the player into another room, the debug start
// options for the first cat and the family's held sitting, and a replayed start that repeats
// what every cat does.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"
#include "game/data/home_data.h"
#include "tests/game/home/main_run.h"

namespace fellnest {
namespace {

using State = CatState;

struct HomeRun : MainRun {
    HomeRun() : MainRun(build_cats_flat) {}

    // Returns the record that the home holds through a shared pointer, so the reference stays good
    // when more cats are added. Call it before start(), as the tests here do, so that the cat gets
    // a view in the same order.
    CatData& add_family(std::string_view id) {
        saves.home()->cats.push_back(std::make_shared<CatData>(create_family_member(id, "p", now)));
        return *saves.home()->cats.back();
    }

    // This hides the base method of the same name to give it a default step, so the call inside
    // has to be qualified or it would call itself without end.
    void run(double seconds, double step = 1.0 / 30.0) { MainRun::run(seconds, step); }
};

// Content: nothing calls before company.
void content(CatData& cat) {
    // Each key holds a pointer to a member of the needs, so the loop covers every listed need
    // without naming them.
    for (const NeedKey& k : NEED_KEYS) cat.needs.*k.field = 80.0;
}

// ---- Following into another room -------------------------------------------------------------

TEST(CatHome, ClingyContentCatsFollowIntoTheRoomShown) {
    HomeRun run;
    // In record order: Brumo (clingy 1.0), then these.
    struct Follower {
        std::string_view id;
        double clingy;
        std::string_view need;  // a need that calls, or ""
        bool already_there;
        int offset;  // of FOLLOW_OFFSETS, or -1 for staying
    };
    // Only a cat that follows uses up an offset: pirko stays, so nelka gets the second one and not
    // the third. The values 0.8 and 0.79 stand on either side of the clinginess needed. Repeated
    // ids are separate cats, told apart by their index.
    const Follower cats[] = {
        {"brumo", 1.0, "", false, 0},
        {"pirko", 1.0, "hunger", false, -1},  // hungry: stays
        {"nelka", 0.8, "", false, 1},
        {"moffel", 0.79, "", false, -1},  // not clingy enough
        {"sakri", 0.9, "", true, -1},     // already in the living room
        {"moffel", 0.95, "", false, 2},
        {"sakri", 1.0, "bladder", false, -1},  // off to the litter box
        {"nelka", 0.85, "", false, 2},  // the third offset holds every further one
    };
    // Starts at 1 because brumo is already in the home.
    for (std::size_t i = 1; i < std::size(cats); ++i) run.add_family(cats[i].id);
    Main& main = run.start();
    ASSERT_EQ(main.views().size(), std::size(cats));
    const RoomInfo& living = *find_room("living");
    for (std::size_t i = 0; i < std::size(cats); ++i) {
        CatView& view = *main.views()[i];
        CatData& cat = *view.cat();
        content(cat);
        cat.personality.clingy = cats[i].clingy;
        // This has to come after content(), which would overwrite it. The need falls from 80 to
        // 10, low enough to call.
        if (!cats[i].need.empty()) cat.change_need(cats[i].need, -70.0);
        // Every cat starts from the same state, so SIT in the checks means that set_room() left
        // the cat alone.
        view._enter(State::SIT, 30.0f);
        if (cats[i].already_there) view.set_position(living.front + glm::vec3(1.0f, 0.0f, -1.0f));
    }
    // No frame runs between this call and the checks, so the cats have to set off within
    // set_room() itself.
    main.set_room("living");
    for (std::size_t i = 0; i < std::size(cats); ++i) {
        SCOPED_TRACE(std::to_string(i) + " " + std::string(cats[i].id));
        const CatView& view = *main.views()[i];
        if (cats[i].offset < 0) {
            EXPECT_EQ(view._state, State::SIT);
            continue;
        }
        ASSERT_EQ(view._state, State::WALK);
        EXPECT_EQ(view._arrive_state, State::SIT);
        EXPECT_GE(view._arrive_duration, 6.0f);
        EXPECT_LT(view._arrive_duration, 10.0f);
        EXPECT_EQ(view._arrive_text, "*kommt dir hinterher*");
        // The spot beside the room's front may be blocked, so the expected end goes through the
        // same search for free ground as the walk.
        const glm::vec3 want =
            main.spots().paths().nearest_free(living.front + Main::FOLLOW_OFFSETS[static_cast<std::size_t>(cats[i].offset)]);
        // Stops the test here if there is no route, because back() on an empty one is undefined.
        ASSERT_FALSE(view.motion._route.empty());
        EXPECT_LT(glm::distance(view.motion._route.back().to, want), 1e-4f);
    }
    // Back to the bedroom from the living room: a cat that refuses (asleep) takes no offset.
    for (CatView* view : main.views()) view->_enter(State::SIT, 30.0f);
    // No frames have run, so the followers still stand in the bedroom and two of them are moved by
    // hand. With the fourth index, placed there earlier, three cats are in the living room. The
    // first sleeps, so the other two take offsets 0 and 1.
    main.views()[0]->set_position(living.front + glm::vec3(0.3f, 0.0f, -0.5f));
    main.views()[0]->cat()->is_sleeping = true;
    main.views()[2]->set_position(living.front + glm::vec3(-0.3f, 0.0f, -0.5f));
    main.set_room("bedroom");
    const RoomInfo& bedroom = *find_room("bedroom");
    EXPECT_EQ(main.views()[0]->_state, State::SIT);
    for (const auto& [index, offset] : {std::pair<std::size_t, std::size_t>{2, 0}, {4, 1}}) {
        const CatView& view = *main.views()[index];
        ASSERT_EQ(view._state, State::WALK) << index;
        const glm::vec3 want = main.spots().paths().nearest_free(bedroom.front + Main::FOLLOW_OFFSETS[offset]);
        EXPECT_LT(glm::distance(view.motion._route.back().to, want), 1e-4f) << index;
    }
    EXPECT_EQ(main.views()[5]->_state, State::SIT);  // still in the bedroom
}

// ---- Start options for the first cat -----------------------------------------------------------

TEST(CatHome, StartOptionsForTheFirstCatAreRead) {
    std::vector<std::string> warnings;
    const MainArgs a = read_main_args({{"awake", ""}, {"pose", "loaf"}, {"yaw", "-45"}, {"do", "sofa"}}, warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(a.awake);
    EXPECT_EQ(a.pose, "loaf");
    EXPECT_EQ(a.yaw, -45.0f);
    EXPECT_EQ(a.do_action, "sofa");
    // Each of the three bad values costs one warning and leaves its option unset. The yaw is
    // optional, so that a missing one differs from a yaw of 0.
    const MainArgs b = read_main_args({{"pose", "dancing"}, {"yaw", "left"}, {"do", ""}}, warnings);
    EXPECT_EQ(warnings.size(), 3u);
    EXPECT_TRUE(b.pose.empty());
    EXPECT_FALSE(b.yaw.has_value());
    EXPECT_TRUE(b.do_action.empty());
    EXPECT_FALSE(b.awake);
}

TEST(CatHome, TheFirstCatWakesPosesTurnsAndDoesWhatItIsTold) {
    HomeRun run;
    CatData& brumo = *run.saves.home()->cats.at(0);
    brumo.is_sleeping = true;
    brumo.sleep_spot = "sofa";
    // Starts low so that the 90 expected after waking cannot be left over from the record.
    brumo.needs.energy = 20.0;
    run.add_family("nelka");
    MainArgs args;
    args.given = true;
    args.awake = true;
    // The capital letter is deliberate: here the pose reaches the start without passing through
    // read_main_args(), and it still has to be understood.
    args.pose = "Loaf";
    args.yaw = 90.0f;
    Main& main = run.start(args);
    CatView& first = *main.views()[0];
    EXPECT_FALSE(brumo.is_sleeping);
    EXPECT_TRUE(brumo.sleep_spot.empty());
    EXPECT_DOUBLE_EQ(brumo.needs.energy, 90.0);
    EXPECT_DOUBLE_EQ(brumo.needs.hunger, 90.0);
    EXPECT_EQ(first.position(), Main::POSE_AT);
    EXPECT_NEAR(first.yaw(), glm::half_pi<float>(), 1e-5f);
    // Long enough for a free cat to change its state or wander off, so the loaf must be held and
    // not merely entered.
    run.run(5.0);
    EXPECT_EQ(first._state, State::LOAF);
    EXPECT_EQ(first.position(), Main::POSE_AT);
    EXPECT_EQ(main.views()[1]->_forced_state, -1);  // only the first

    HomeRun later;
    MainArgs doing;
    doing.given = true;
    doing.do_action = "groom";
    Main& home = later.start(doing);
    CatView& cat = *home.views()[0];
    // The action waits about a second and a half after the start: absent at 1.4 s, there at 1.6 s.
    // Idle actions begin by themselves only after four seconds, so this one comes from the option.
    later.run(1.4);
    EXPECT_NE(cat._action, "groom");
    later.run(0.2);
    EXPECT_EQ(cat._action, "groom");
    EXPECT_EQ(cat._state, State::SIT);

    HomeRun unknown;
    MainArgs odd;
    odd.given = true;
    odd.do_action = "juggle";
    unknown.start(odd);
    // Runs past the same delay, so a warning given only when the action is due is caught too.
    unknown.run(2.0);
    bool warned = false;
    for (const std::string& l : unknown.lines) warned = warned || l.find("juggle") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST(CatHome, TheFamilyIsHeldSitting) {
    HomeRun run;
    MainArgs args;
    args.given = true;
    args.family = true;
    Main& main = run.start(args);
    ASSERT_EQ(main.views().size(), FAMILY.size());
    run.run(20.0);
    for (const CatView* view : main.views()) {
        EXPECT_EQ(view->_state, State::SIT);
        EXPECT_EQ(view->_forced_state, static_cast<int>(State::SIT));
        // A half turn may be stored as pi or as -pi, which are the same heading, so only the size
        // is compared.
        EXPECT_NEAR(std::abs(view->yaw()), glm::pi<float>(), 1e-5f);
    }
}

// ---- The same seed, the same cats ------------------------------------------------------------------

std::string replay(std::uint32_t seed) {
    // Each call builds its own home, so two runs share nothing but the seed.
    HomeRun run;
    for (std::string_view id : {"nelka", "pirko", "moffel"}) run.add_family(id);
    Main& main = run.start({}, seed);
    std::string trace;
    for (int second = 0; second < 90; ++second) {
        run.run(1.0);
        for (const CatView* view : main.views()) {
            const glm::vec3 p = view->position();
            // The text carries six decimals, so even a tiny drift in a position makes two traces
            // differ. State and action are in it to catch a different choice made on the same
            // spot.
            trace += std::string(cat_state_name(view->_state)) + " " + std::to_string(p.x) + " " + std::to_string(p.z) +
                     " " + view->_action + ";";
        }
        trace += "\n";
    }
    return trace;
}

TEST(CatHome, TheSameSeedReplaysWhatEveryCatDoes) {
    const std::string a = replay(11u);
    EXPECT_EQ(a, replay(11u));
    // Guards against a trace that ignores the seed, which would pass the check above without
    // proving anything.
    EXPECT_NE(a, replay(12u));
    // They did live: more than one state was seen.
    EXPECT_NE(a.find("WALK"), std::string::npos);
}

}  // namespace
}  // namespace fellnest
