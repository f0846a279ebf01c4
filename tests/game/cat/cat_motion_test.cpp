// How one cat moves: speeds reached by acceleration, braking, turning, the stride and gait, the
// routes over the real flat with their jumps, chasing, jumps without a heading, walks requested
// in the air, and wander points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "game/cat/cat_motion.h"
#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"
#include "game/home/rooms.h"
#include "tests/game/cat/cat_motion_home.h"

namespace fellnest {
namespace {

using State = CatState;
using testing::motion_frame;

constexpr float DT = 1.0f / 60.0f;
constexpr float PI = std::numbers::pi_v<float>;

// Yaw 0 looks along -z and a positive yaw swings towards -x: heading(PI / 2) is (-1, 0, 0) up to
// rounding. The turning, advancing and facing cases below all rest on this sign.
glm::vec3 heading(float yaw) { return {-std::sin(yaw), 0.0f, -std::cos(yaw)}; }
// Leaves height out, so a cat on a table top counts as near a point on the floor below it. Tests
// that care about the height check y on its own.
float flat_distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
// For points that went through some arithmetic, with 0.01 mm of slack. Where a point should have
// been handed on unchanged, the tests compare with == instead.
bool near(const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) < 1e-5f; }
bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A cat with a record of its own, standing at the origin facing -z, in a flat without furniture
// unless it is given a spot table.
struct Cat {
    // Declared before the view, so it is built first and destroyed last. Tests may still change it
    // after the constructor: the wander test sets `curious` here later and expects the view to
    // follow.
    CatData data;
    CatView view;

    // The activity is written before setup() so that the view never sees the record's default.
    // Without a spot table the flat has no furniture, and a walk is one straight line.
    explicit Cat(SpotTable* spots = nullptr, double active = 0.5) {
        data.personality.active = active;
        view.setup(data);
        view._spots = spots;
    }
};

// ---- Speed, braking, turning, stride -----------------------------------------------------------------

TEST(CatMotion, WalkAndRunSpeedsAreReachedByAcceleration) {
    // The walking tops lie on a line over `active`: 0.2975 + 0.1225 * active, so 0.5 gives 0.35875
    // and 1.0 gives 0.42. With zoomies the activity no longer counts: 0.2 would walk at 0.322, yet
    // the cat runs at 1.0.
    struct Case {
        double active;
        bool zoomies;
        float top;
    };
    const Case cases[] = {{0.0, false, 0.2975f}, {0.5, false, 0.35875f}, {1.0, false, 0.42f}, {0.2, true, 1.0f}};
    for (const Case& c : cases) {
        Cat cat(nullptr, c.active);
        if (c.zoomies) cat.view._zoomies = 60.0f;
        // The goal is 30 m off because 240 frames are 4 s, in which even the running cat covers
        // less than 4 m. Braking for the goal therefore cannot disturb the speeds, and the cat is
        // still in WALK at the end.
        cat.view.walk_to({0.0f, 0.0f, -30.0f}, State::SIT, 1.0f);
        for (int i = 1; i <= 240; ++i) {
            const float z = cat.view.position().z;
            motion_frame(cat.view, DT);
            // Speed grows by the same amount each frame until it hits the top. The position check
            // after it uses this same value, so the speed must be raised before the step is taken,
            // not after.
            const float expected = std::min(CatMotion::ACCELERATION * DT * static_cast<float>(i), c.top);
            ASSERT_NEAR(cat.view.motion.speed, expected, 1e-4f) << "active " << c.active << ", frame " << i;
            ASSERT_NEAR(z - cat.view.position().z, expected * DT, 1e-5f) << "active " << c.active << ", frame " << i;
        }
        EXPECT_EQ(cat.view._state, State::WALK);
    }
}

TEST(CatMotion, ARestingCatGetsUpBeforeItWalks) {
    struct Case {
        State state;
        bool gets_up;
    };
    // The delay depends on the state the cat is in when the walk is requested, which is why each
    // case enters its state before calling walk_to.
    const Case cases[] = {{State::SIT, true}, {State::LOAF, true}, {State::SLEEP, true}, {State::STALK, true},
                          {State::IDLE, false}, {State::REACT, false}, {State::EAT, false}};
    for (const Case& c : cases) {
        Cat cat;
        cat.view._enter(c.state, 3.0f);
        cat.view.walk_to({0.0f, 0.0f, -2.0f}, State::SIT, 1.0f);
        float still = 0.0f;
        // Exact comparison works because a waiting cat is not moved at all, and the goal lies
        // straight ahead along -z, so the first real step changes z. The 2 s cap ends the loop if
        // the cat never sets off.
        while (cat.view.position().z == 0.0f && still < 2.0f) {
            motion_frame(cat.view, DT);
            still += DT;
        }
        // The frame that finishes the delay still stands.
        const float expected = c.gets_up ? CatView::GET_UP_SECONDS + DT : DT;
        // The get-up time need not be a whole number of frames, so the count may be off by one
        // frame. The extra 1% absorbs the rounding of summing DT.
        EXPECT_NEAR(still, expected, DT * 1.01f) << cat_state_name(c.state);
    }
}

// Drives a two-step route and watches three things frame by frame: the speed when the corner is
// dropped from the route, the braking curve on the last leg, and the state after arrival.
TEST(CatMotion, WaypointsArePassedAtFullSpeedAndTheGoalIsBrakedFor) {
    Cat cat;
    const float walk = cat.view.walk_speed();
    const glm::vec3 corner{0.0f, 0.0f, -1.5f};
    const glm::vec3 goal{0.0f, 0.0f, -3.0f};
    cat.view.walk_to(goal, State::SIT, 2.5f);
    // walk_to sets the state and arrival plan, then its single straight step is replaced by two.
    // The corner lies on the line to the goal, so no turning slows the cat and any dip in speed
    // there would come from braking for the corner.
    cat.view.motion._route = {{corner, false, std::nullopt}, {goal, false, std::nullopt}};

    std::optional<float> speed_at_corner, distance_at_corner;
    float last_speed = 0.0f;
    float last_distance = flat_distance(cat.view.position(), goal);
    int braking_frames = 0;
    for (int i = 0; i < 2000 && cat.view._state == State::WALK; ++i) {
        // Taken before the frame, since the frame itself drops a waypoint once it is reached.
        // Going from 2 steps to 1 marks the frame that passed the corner.
        const std::size_t steps = cat.view.motion._route.size();
        const float before = flat_distance(cat.view.position(), goal);
        motion_frame(cat.view, DT);
        const float after = flat_distance(cat.view.position(), goal);
        ASSERT_LE(after, before + 1e-6f) << "frame " << i;
        ASSERT_GE(cat.view.position().z, goal.z - 1e-5f) << "overshot at frame " << i;
        if (steps == 2 && cat.view.motion._route.size() == 1) {
            speed_at_corner = cat.view.motion.speed;
            distance_at_corner = flat_distance(cat.view.position(), corner);
        }
        // The limit is just inside the braking distance of 0.3 m. Leaving out frames that end
        // outside WALK skips the arrival, which sets the speed to zero instead of following the
        // curve.
        if (cat.view._state == State::WALK && steps == 1 && before < 0.29f) {
            // Slowing is gentle enough for the speed to follow the braking curve exactly.
            const float target = walk * std::clamp(before / CatMotion::BRAKE_DISTANCE, CatMotion::MIN_ARRIVAL, 1.0f);
            // The speed follows the distance before the step, not after it. At 0.15 m from the
            // goal the target is half the walking speed, and close in MIN_ARRIVAL takes over so
            // that the cat does not creep forever.
            ASSERT_NEAR(cat.view.motion.speed, target, 1e-4f) << "at " << before << " m";
            ++braking_frames;
            last_speed = cat.view.motion.speed;
            last_distance = after;
        }
    }
    EXPECT_EQ(cat.view._state, State::SIT);
    EXPECT_FLOAT_EQ(cat.view._state_time, 2.5f);
    EXPECT_EQ(cat.view.motion.speed, 0.0f);
    // Guards the check inside the loop: without enough frames in the braking range it would pass
    // without having compared anything.
    EXPECT_GT(braking_frames, 30);

    ASSERT_TRUE(speed_at_corner.has_value());
    EXPECT_NEAR(*speed_at_corner, walk, 1e-4f);
    EXPECT_LT(*distance_at_corner, CatMotion::PASS_REACH);
    // The corner is dropped in the first frame that ends within PASS_REACH, so the cat can be at
    // most one frame's travel deeper than that. At 0.35875 m/s this is about 6 mm.
    EXPECT_GT(*distance_at_corner, CatMotion::PASS_REACH - walk * DT - 1e-4f);

    EXPECT_NEAR(last_speed, CatMotion::MIN_ARRIVAL * walk, 1e-4f);
    EXPECT_LT(last_distance, CatMotion::ARRIVE_REACH);
    // The same reasoning as at the corner: the last frame still in WALK ended inside ARRIVE_REACH
    // by no more than one step at the slowest speed.
    EXPECT_GT(last_distance, CatMotion::ARRIVE_REACH - last_speed * DT - 1e-4f);
}

// Calls advance() directly with an unchanging direction and distance, so the speed can settle at
// the limit for that combination instead of chasing a moving one.
TEST(CatMotion, AdvanceSettlesAtTheSpeedItsFacingAndTheDistanceAllow) {
    struct Case {
        float facing;  // angle between the cat's heading and the direction of travel
        float distance;
        // Length of route that follows after this distance. It counts for braking: 0.05 m alone
        // holds the cat at MIN_ARRIVAL, but with 1 m more to go the same 0.05 m is passed at full
        // speed.
        float beyond;
        float settled;  // fraction of the maximum speed
    };
    // The facing factors fit (cos + 0.3) / 1.3: straight ahead gives 1, a right angle 0.3 / 1.3 =
    // 0.23, and facing away would be negative, so MIN_ALIGNMENT applies. Braking multiplies with
    // it: in the last case 0.15 m halves the 0.23 to about 0.115.
    const Case cases[] = {
        {0.0f, 10.0f, 0.0f, 1.0f},           {PI, 10.0f, 0.0f, CatMotion::MIN_ALIGNMENT},
        {PI / 2.0f, 10.0f, 0.0f, 0.3f / 1.3f}, {0.0f, 0.15f, 0.0f, 0.5f},
        {0.0f, 0.05f, 0.0f, CatMotion::MIN_ARRIVAL}, {0.0f, 0.05f, 1.0f, 1.0f},
        {PI / 2.0f, 0.15f, 0.0f, 0.5f * 0.3f / 1.3f},
    };
    for (const Case& c : cases) {
        Cat cat;
        const glm::vec3 dir = heading(c.facing);
        cat.view.motion.advance(dir, c.distance, 1.0f, DT, c.beyond);
        // After one call from rest the cat has gained at most one frame's acceleration, or has
        // already reached its limit where that is lower.
        EXPECT_NEAR(cat.view.motion.speed, std::min(c.settled, CatMotion::ACCELERATION * DT), 1e-6f);
        // Two more seconds of the same input let the speed settle. advance() does not turn the
        // cat, so the angle to the direction stays as the case gives it.
        for (int i = 0; i < 120; ++i) cat.view.motion.advance(dir, c.distance, 1.0f, DT, c.beyond);
        EXPECT_NEAR(cat.view.motion.speed, c.settled, 1e-5f) << c.facing << ", " << c.distance << ", " << c.beyond;
        // It moved along the direction it was given, not the one it faces.
        const glm::vec3 moved = cat.view.position();
        // The cat started at the origin, so its position is also its displacement. A zero cross
        // product means parallel to the direction, and the positive dot product then rules out
        // having moved backwards.
        EXPECT_NEAR(glm::length(glm::cross(moved, dir)), 0.0f, 1e-5f);
        EXPECT_GT(glm::dot(moved, dir), 0.0f);
    }
    // Slowing down is limited like speeding up.
    Cat fast;
    fast.view.motion.speed = 1.0f;
    fast.view.motion.advance(heading(0.0f), 10.0f, 0.2f, DT);
    // The limit asked for is 0.2, but one frame may only take off what one frame may add.
    EXPECT_NEAR(fast.view.motion.speed, 1.0f - CatMotion::ACCELERATION * DT, 1e-6f);
    // A step never carries the cat past the end of the distance.
    fast.view.motion.speed = 1.0f;
    const glm::vec3 before = fast.view.position();
    // At nearly 1 m/s a frame would cover about 16 mm, four times the 4 mm left. The metre beyond
    // keeps braking out of it, so only the cap on the step itself can stop the cat there.
    fast.view.motion.advance(heading(0.0f), 0.004f, 1.0f, DT, 1.0f);
    EXPECT_NEAR(glm::distance(before, fast.view.position()), 0.004f, 1e-6f);
}

// A turn covers TURN_SPEED * delta of the remaining angle, at most all of it, and leaves the
// signed angle divided by delta in _turn_rate, which update() later uses for the legs.
TEST(CatMotion, TurningTakesAShareOfTheAngleTheShorterWayRound) {
    struct Case {
        float from;
        float to;  // yaw of the direction turned to
        float delta;
        float yaw;   // after one turn
        float rate;  // rad/s
    };
    // About 0.283 rad, while the long way round is 6. A turn of 0.02 s takes a tenth of it, so the
    // yaw goes from 3.0 to about 3.028, a rate of about 1.42 rad/s. The mirrored case gives the
    // same numbers with the sign reversed.
    const float wrap = 2.0f * PI - 6.0f;  // from 3.0 over pi to -3.0
    const Case cases[] = {
        {0.0f, -PI / 2.0f, 0.02f, -PI / 2.0f * 0.1f, -PI / 2.0f * 0.1f / 0.02f},
        {3.0f, -3.0f, 0.02f, 3.0f + wrap * 0.1f, wrap * 0.1f / 0.02f},
        {-3.0f, 3.0f, 0.02f, -3.0f - wrap * 0.1f, -wrap * 0.1f / 0.02f},
        {1.0f, 1.5f, 0.3f, 1.5f, 0.5f / 0.3f},  // a long frame turns the whole way, no further
        {0.5f, 0.5f, 0.02f, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        Cat cat;
        cat.view.set_yaw(c.from);
        cat.view.motion.turn_towards(heading(c.to), c.delta);
        EXPECT_NEAR(cat.view.yaw(), c.yaw, 1e-5f) << c.from << " to " << c.to;
        EXPECT_NEAR(cat.view.motion._turn_rate, c.rate, 1e-3f) << c.from << " to " << c.to;
    }
    // The same share of what is left, frame after frame; across pi the yaw stays in range.
    Cat cat;
    cat.view.set_yaw(2.5f);
    const float target = -2.5f;  // 2pi - 5 away the short way
    // Starting 1.283 rad away, the yaw passes pi on the way, so it has to jump to the negative
    // side in the middle of the turn. Half a second leaves (1 - TURN_SPEED * DT)^30 of the angle.
    for (int i = 0; i < 30; ++i) {
        cat.view.motion.turn_towards(heading(target), DT);
        ASSERT_LE(std::abs(cat.view.yaw()), PI);
    }
    // remainder() gives the signed difference the short way round, so the result does not depend
    // on which side of pi the yaw ended up.
    const float left = std::remainder(target - cat.view.yaw(), 2.0f * PI);
    EXPECT_NEAR(left, (2.0f * PI - 5.0f) * std::pow(1.0f - CatMotion::TURN_SPEED * DT, 30.0f), 1e-4f);
    // The node turns with it.
    EXPECT_NEAR(cat.view.Node::yaw(), cat.view.yaw(), 1e-5f);
}

// update() is called once per case on values set by hand, which separates the leg phase and gait
// from the walking code that normally produces the speed and turn rate.
TEST(CatMotion, TheStrideFollowsSpeedAndTurningAndTheGaitOnlyWalks) {
    struct Case {
        State state;
        float speed;
        float turn_rate;
        float speed_after;
        // Speed over stride length times 2pi, plus 1.2 times the turn rate whatever its sign. The
        // stride is 0.37 m up to 0.35 m/s and 0.49 m at 1.0; 0.675 is halfway between the speeds
        // and gets the halfway stride of 0.43.
        float phase_per_second;
        // Speed over 0.35, held at 1.6: 0.675 would give 1.93. Turning at 0.9 rad/s or more lifts
        // it to at least 0.45 in these cases, while 0.7 does not. At 0.2 m/s the cat already has
        // 0.57, so turning adds nothing.
        float gait;
    };
    const float two_pi = 2.0f * PI;
    const float delta = 0.05f;
    // In the SIT case the phase is worked out from the speed after slowing, and the turn rate of
    // 2.0 adds nothing to it. In the JUMP case the speed stops at zero instead of going negative.
    const Case cases[] = {
        {State::WALK, 0.35f, 0.0f, 0.35f, 0.35f / 0.37f * two_pi, 1.0f},
        {State::WALK, 1.0f, 0.0f, 1.0f, 1.0f / 0.49f * two_pi, 1.6f},
        {State::CHASE, 0.675f, 0.0f, 0.675f, 0.675f / 0.43f * two_pi, 1.6f},
        {State::WALK, 0.1f, 0.0f, 0.1f, 0.1f / 0.37f * two_pi, 0.1f / 0.35f},
        // Turning on the spot moves the legs.
        {State::WALK, 0.0f, 2.0f, 0.0f, 2.4f, 0.45f},
        {State::PAPER, 0.1f, -0.9f, 0.1f, 0.1f / 0.37f * two_pi + 1.08f, 0.45f},
        {State::WALK, 0.2f, 0.9f, 0.2f, 0.2f / 0.37f * two_pi + 1.08f, 0.2f / 0.35f},
        {State::WALK, 0.0f, 0.7f, 0.0f, 0.84f, 0.0f},
        // Outside the moving states the cat stops twice as fast and does not turn.
        {State::SIT, 0.35f, 2.0f, 0.35f - 2.0f * CatMotion::ACCELERATION * delta,
         (0.35f - 2.0f * CatMotion::ACCELERATION * delta) / 0.37f * two_pi, 0.0f},
        {State::JUMP, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Cat cat;
        cat.view._enter(c.state);
        cat.view.motion.speed = c.speed;
        cat.view.motion._turn_rate = c.turn_rate;
        // Starting away from zero shows that update() adds to the phase. As 10 is already more
        // than 2pi, it also shows that the phase is not wrapped back.
        cat.view.motion.stride_phase = 10.0f;
        cat.view.motion.update(delta);
        const std::string_view name = cat_state_name(c.state);
        EXPECT_NEAR(cat.view.motion.speed, c.speed_after, 1e-6f) << name << " " << c.speed;
        EXPECT_NEAR(cat.view.motion.stride_phase - 10.0f, c.phase_per_second * delta, 1e-4f) << name << " " << c.speed;
        EXPECT_NEAR(cat.view.motion.gait_amount(), c.gait, 1e-5f) << name << " " << c.speed;
    }
    Cat landed;
    // Time left of the landing counts down to exactly zero: 0.2 - 0.15 leaves 0.05, and the next
    // 0.15 would go below.
    landed.view.motion.land_time = 0.2f;
    landed.view.motion.update(0.15f);
    EXPECT_NEAR(landed.view.motion.land_time, 0.05f, 1e-6f);
    landed.view.motion.update(0.15f);
    EXPECT_EQ(landed.view.motion.land_time, 0.0f);
}

// ---- Jumps and walks requested in the air ---------------------------------------------------------

TEST(CatMotion, AJumpWithoutHorizontalLengthKeepsTheCatsHeading) {
    struct Case {
        glm::vec3 from;
        glm::vec3 to;
    };
    // In the last case the offset is 4 mm and 3 mm, so 5 mm in length. It is not zero, yet it must
    // also count as having no direction.
    const Case cases[] = {
        {{0.4f, 0.0f, 0.2f}, {0.4f, 0.5f, 0.2f}},      // straight up
        {{0.4f, 0.8f, 0.2f}, {0.4f, 0.0f, 0.2f}},      // straight down
        {{0.4f, 0.0f, 0.2f}, {0.404f, 0.3f, 0.197f}},  // nearly: 5 mm aside
    };
    for (const Case& c : cases) {
        Cat cat;
        cat.view.set_position(c.from);
        cat.view.set_yaw(0.7f);
        cat.view.motion._route = {{c.to, true, 0.1f}};
        // The state is entered by hand without walk_to, so no arrival plan is given and the cat
        // ends in IDLE after landing.
        cat.view._enter(State::WALK);
        bool jumped = false;
        for (int i = 0; i < 200 && cat.view.is_walking(); ++i) {
            motion_frame(cat.view, DT);
            jumped = jumped || cat.view._state == State::JUMP;
            ASSERT_TRUE(std::isfinite(cat.view.yaw())) << "frame " << i;
            ASSERT_TRUE(finite(cat.view.position())) << "frame " << i;
            ASSERT_FLOAT_EQ(cat.view.yaw(), 0.7f) << "frame " << i;
        }
        EXPECT_TRUE(jumped);
        EXPECT_EQ(cat.view._state, State::IDLE);
        // Compared exactly: landing puts the cat on the step's own point instead of leaving it
        // wherever the last frame of the arc came out.
        EXPECT_EQ(cat.view.position(), c.to);
        EXPECT_TRUE(std::isfinite(cat.view.Node::yaw()));
    }
    // Facing the point the cat stands on turns nothing either, nor does walking to it.
    Cat cat;
    cat.view.set_yaw(-1.2f);
    cat.view.motion.face(cat.view.position() + glm::vec3(0.0f, 1.0f, 0.0f), DT);
    EXPECT_FLOAT_EQ(cat.view.yaw(), -1.2f);
    // Already being there counts as having arrived, so the call returns true at once.
    EXPECT_TRUE(cat.view.motion.move_towards(cat.view.position(), DT, 0.0f));
    EXPECT_FLOAT_EQ(cat.view.yaw(), -1.2f);
    EXPECT_TRUE(finite(cat.view.position()));
}

// The cat at the origin in the middle of a jump onto a top 0.45 m up; the rest of its route goes on
// across the top.
void start_jump(Cat& cat, float flown) {
    cat.view.motion._route = {{{0.0f, 0.45f, -0.6f}, true, 0.2f},
                              {{0.0f, 0.45f, -1.2f}, false, std::nullopt}};
    cat.view._enter(State::WALK);
    for (int i = 0; i < 200 && !(cat.view._state == State::JUMP && cat.view.motion.jump_t >= flown); ++i) {
        motion_frame(cat.view, DT);
    }
    ASSERT_EQ(cat.view._state, State::JUMP);
}

// What the view's arrival plan held at the moment the hook ran. The count shows whether an
// abandoned walk reported an arrival as well.
struct Arrival {
    int count = 0;
    glm::vec3 at{0.0f};
    State state = State::IDLE;
    float duration = 0.0f;
    std::string text;
    std::string action;
    std::optional<glm::vec3> crawl_to;
    std::optional<HideSpot> hide;
};

// The hook keeps a reference to `arrival`, which must therefore live for as long as frames are
// run. The plan is copied first, and then the hook itself puts the cat into the planned state.
void record_arrivals(Cat& cat, Arrival& arrival) {
    cat.view.arrive_hook = [&arrival](CatView& view) {
        ++arrival.count;
        arrival.at = view.position();
        arrival.state = view._arrive_state;
        arrival.duration = view._arrive_duration;
        arrival.text = view._arrive_text;
        arrival.action = view._arrive_action;
        arrival.crawl_to = view._crawl_to;
        arrival.hide = view._hide_after_walk;
        view._enter(view._arrive_state, view._arrive_duration);
    };
}

TEST(CatMotion, AWalkRequestedInTheAirStartsOnLandingWithItsWholePlan) {
    for (const float flown : {0.0f, 0.4f}) {  // still crouching, and in flight
        Cat cat;
        Arrival arrival;
        record_arrivals(cat, arrival);
        std::vector<std::string> sounds;
        // The level is cut to a whole number so that a sound can be compared as text, such as
        // "thump -8".
        cat.view.play_sound = [&sounds](std::string_view name, const glm::vec3&, float db) {
            sounds.push_back(std::string(name) + " " + std::to_string(static_cast<int>(db)));
        };
        start_jump(cat, flown);

        const glm::vec3 goal{0.3f, 0.45f, -0.9f};
        // The action, crawl point and hiding place have to be set after walk_to, because a new
        // walk clears them. They must then survive the wait until landing, although the walk
        // itself has not begun.
        cat.view.walk_to(goal, State::LOAF, 4.0f, "*rollt sich zusammen*");
        cat.view._arrive_action = "sniff";
        cat.view._crawl_to = glm::vec3(0.35f, 0.45f, -1.0f);
        HideSpot hide;
        hide.kind = "box";
        cat.view._hide_after_walk = hide;
        // Only the jump in progress is kept.
        ASSERT_EQ(cat.view.motion._route.size(), 1u);
        EXPECT_TRUE(cat.view.motion._route[0].jump);
        EXPECT_EQ(cat.view._state, State::JUMP);

        std::optional<glm::vec3> landed;
        for (int i = 0; i < 600 && arrival.count == 0; ++i) {
            const bool flying = cat.view._state == State::JUMP;
            motion_frame(cat.view, DT);
            // The position is taken in the very frame that leaves JUMP. It equals the jump's
            // target exactly, so the new walk takes its first step only in a later frame.
            if (flying && cat.view._state != State::JUMP) landed = cat.view.position();
        }
        ASSERT_TRUE(landed.has_value());
        EXPECT_EQ(*landed, glm::vec3(0.0f, 0.45f, -0.6f)) << "the jump was cut short";
        EXPECT_EQ(sounds, std::vector<std::string>{"thump -8"});
        ASSERT_EQ(arrival.count, 1);
        EXPECT_LT(flat_distance(arrival.at, goal), CatMotion::ARRIVE_REACH);
        EXPECT_EQ(arrival.state, State::LOAF);
        EXPECT_FLOAT_EQ(arrival.duration, 4.0f);
        EXPECT_EQ(arrival.text, "*rollt sich zusammen*");
        EXPECT_EQ(arrival.action, "sniff");
        EXPECT_EQ(arrival.crawl_to, glm::vec3(0.35f, 0.45f, -1.0f));
        ASSERT_TRUE(arrival.hide.has_value());
        EXPECT_EQ(arrival.hide->kind, "box");
        EXPECT_FALSE(cat.view.motion.pending_walk.active);
        EXPECT_EQ(cat.view._state, State::LOAF);
    }
}

// Two walks are requested with no frame between them, once on the floor and once in the air, where
// the second replaces one that is still waiting. Exactly one arrival may follow, carrying nothing
// of the first plan.
TEST(CatMotion, ANewWalkForgetsTheArrivalPlanOfTheOneBefore) {
    for (const bool in_the_air : {false, true}) {
        Cat cat;
        Arrival arrival;
        record_arrivals(cat, arrival);
        if (in_the_air) start_jump(cat, 0.3f);
        // The height is the cat's own at this moment, on the floor or somewhere in the jump. This
        // walk is replaced before it can begin, so the height does not matter.
        cat.view.walk_to({0.5f, cat.view.position().y, -0.5f}, State::LOAF, 4.0f, "*erste*");
        cat.view._arrive_action = "sniff";
        cat.view._crawl_to = glm::vec3(1.0f);
        cat.view._hide_after_walk = HideSpot{};
        // In the air the cat will land on the top at 0.45 m, so the second goal has to be at that
        // height.
        const glm::vec3 goal{-0.4f, in_the_air ? 0.45f : 0.0f, -0.8f};
        cat.view.walk_to(goal, State::SIT, 2.0f, "*zweite*");
        for (int i = 0; i < 900 && arrival.count == 0; ++i) motion_frame(cat.view, DT);
        ASSERT_EQ(arrival.count, 1) << in_the_air;
        EXPECT_LT(flat_distance(arrival.at, goal), CatMotion::ARRIVE_REACH) << in_the_air;
        EXPECT_EQ(arrival.state, State::SIT) << in_the_air;
        EXPECT_EQ(arrival.text, "*zweite*") << in_the_air;
        EXPECT_EQ(arrival.action, "") << in_the_air;
        EXPECT_FALSE(arrival.crawl_to.has_value()) << in_the_air;
        EXPECT_FALSE(arrival.hide.has_value()) << in_the_air;
    }
}

// ---- On the real flat ------------------------------------------------------------------------------

class HomeMotion : public ::testing::Test {
protected:
    // The flat is read once for the whole suite, as loading takes a while. The tests share it, so
    // none of them may change the table.
    static void SetUpTestSuite() { home = testing::load_motion_home(FELLNEST_RES_DIR); }
    static void TearDownTestSuite() { home.reset(); }

    void SetUp() override {
        ASSERT_NE(home->root, nullptr) << home->messages;
        // A scene that loads but has no "Room" node leaves the table unbuilt. This stops such a
        // run here, with the loader's messages, before the tests look up spots.
        ASSERT_FALSE(table().surfaces().empty()) << home->messages;
    }

    static SpotTable& table() { return home->table; }
    static glm::vec3 spot(std::string_view key) { return table().point(key); }
    // Height is ignored, so a cat lying on the sofa is "in" the sofa's rectangle too. The result
    // only says something for a cat on the floor.
    static bool in_obstacle(const glm::vec3& p) {
        for (const FloorRect& r : table().paths().obstacles()) {
            if (r.contains({p.x, p.z})) return true;
        }
        return false;
    }

    static inline std::unique_ptr<testing::MotionHome> home;
};

// Checks the planned route step by step without moving the cat. The path of a surface begins with
// its approach point on the floor, followed by one entry for each jump up to it.
TEST_F(HomeMotion, TheRouteFromTheSofaSeatToTheTreeTopClimbsDownWalksAroundAndClimbsUp) {
    Cat cat(&table());
    cat.view.set_position(spot("sofa"));
    const std::vector<RouteStep> route = cat.view.motion.plan_route(spot("tree_top"));
    const SpotSurface* sofa = table().surface("sofa");
    const SpotSurface* tree = table().surface("cat_tree");
    ASSERT_NE(sofa, nullptr);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(sofa->path().size(), 2u);
    ASSERT_EQ(tree->path().size(), 4u);
    // The fewest steps possible: one on the seat, the jump down, two on the floor, three jumps up
    // the tree and a last one on its top.
    ASSERT_GE(route.size(), 8u);

    // Along the seat to where the cat jumped up, and down to the sofa's floor approach with the
    // arc of the jump up (the default).
    EXPECT_FALSE(route[0].jump);
    EXPECT_TRUE(near(route[0].to, spot("sofa")));
    EXPECT_TRUE(route[1].jump);
    EXPECT_EQ(route[1].to, sofa->path()[0].to);
    // A step without an arc becomes -1 here and fails, so the arc has to be stated in the route
    // even when it is the default.
    EXPECT_FLOAT_EQ(route[1].arc.value_or(-1.0f), CatMotion::JUMP_HEIGHT);
    EXPECT_EQ(route[1].to.y, 0.0f);

    // Across the floor from the living room into the bedroom, each leg clear of furniture and
    // walls, ending at the tree's approach point.
    const std::size_t first_jump_up = route.size() - 4;
    ASSERT_GE(first_jump_up, 4u) << "the floor walk was not routed around anything";
    glm::vec3 from = route[1].to;
    for (std::size_t i = 2; i < first_jump_up; ++i) {
        EXPECT_FALSE(route[i].jump) << i;
        EXPECT_EQ(route[i].to.y, 0.0f) << i;
        // Each leg is tested from the end of the one before, starting where the cat lands, so a
        // gap between legs cannot hide a wall.
        EXPECT_TRUE(table().paths().is_clear(from, route[i].to)) << i;
        from = route[i].to;
    }
    EXPECT_EQ(room_at(route[2].to), "living");
    EXPECT_EQ(route[first_jump_up - 1].to, tree->path()[0].to);
    EXPECT_EQ(room_at(route[first_jump_up - 1].to), "bedroom");

    // Up the tree platform by platform, then onto the spot on the top.
    const std::string_view platforms[] = {"tree_mid", "tree_high", "tree_top"};
    for (std::size_t k = 0; k < 3; ++k) {
        const RouteStep& step = route[first_jump_up + k];
        EXPECT_TRUE(step.jump) << platforms[k];
        EXPECT_TRUE(near(step.to, spot(platforms[k]))) << platforms[k];
        EXPECT_FLOAT_EQ(step.arc.value_or(-1.0f), 0.2f) << platforms[k];
    }
    EXPECT_FALSE(route.back().jump);
    EXPECT_EQ(route.back().to, spot("tree_top"));
}

TEST_F(HomeMotion, WalksOnOneTopOrInsideOneEnclosureGoStraight) {
    struct Case {
        std::string_view from;
        glm::vec3 offset;
        std::string_view surface;
    };
    const Case cases[] = {
        {"sofa", {0.3f, 0.0f, 0.05f}, "sofa"},
        {"box", {0.05f, 0.0f, 0.08f}, "box"},  // inside an obstacle, yet not routed around it
        {"tub", {0.1f, 0.0f, 0.1f}, "tub"},
        {"tree_high", {0.05f, 0.0f, 0.05f}, "tree_high"},
    };
    for (const Case& c : cases) {
        Cat cat(&table());
        cat.view.set_position(spot(c.from));
        const glm::vec3 target = spot(c.from) + c.offset;
        // Preconditions of the case: both ends must lie on the same surface, or a single straight
        // step would not be the right answer. If the furniture changes, an offset may need
        // adjusting.
        ASSERT_EQ(cat.view.motion.surface_at(spot(c.from)), c.surface);
        ASSERT_EQ(cat.view.motion.surface_at(target), c.surface);
        const std::vector<RouteStep> route = cat.view.motion.plan_route(target);
        ASSERT_EQ(route.size(), 1u) << c.from;
        EXPECT_FALSE(route[0].jump) << c.from;
        EXPECT_EQ(route[0].to, target) << c.from;
    }
    // Walls and furniture in the way: the floor walk is the grid's path.
    Cat cat(&table());
    cat.view.set_position(spot("front"));
    const std::vector<RouteStep> across = cat.view.motion.plan_route(spot("bath_floor"));
    EXPECT_GT(across.size(), 1u);
    for (const RouteStep& step : across) EXPECT_FALSE(step.jump);
    EXPECT_EQ(across.back().to, spot("bath_floor"));
    EXPECT_EQ(cat.view.motion.surface_at(spot("front")), "floor");
}

// Walks each route to its end and rebuilds the list of jumps from what the cat did, then compares
// the landings and arc heights with the case.
TEST_F(HomeMotion, CatsWalkAndJumpTheirRoutesUpAndDown) {
    struct Landing {
        std::string_view spot;  // "" for the floor
        float arc;
    };
    struct Case {
        std::string_view from;
        std::string_view to;
        std::vector<Landing> landings;
    };
    const float dflt = CatMotion::JUMP_HEIGHT;
    // The chair case climbs down to the floor before going up again, so it lands on the seat
    // twice. The washer serves as a step up to the shower, and the last case stays on the floor
    // with no landing.
    const Case cases[] = {
        {"sofa", "tree_top", {{"", dflt}, {"tree_mid", 0.2f}, {"tree_high", 0.2f}, {"tree_top", 0.2f}}},
        // Down each jump takes the arc of the jump that led up to where it starts.
        {"tree_top", "bowl_water_front", {{"tree_high", 0.2f}, {"tree_mid", 0.2f}, {"", 0.2f}}},
        {"sill", "sofa", {{"", 0.3f}, {"sofa", dflt}}},
        {"box", "front", {{"", 0.5f}}},
        {"bath_floor", "shower_top", {{"washer_top", 0.25f}, {"shower_top", 0.25f}}},
        {"chair_back", "chair_seat", {{"chair_seat", dflt}, {"", dflt}, {"chair_seat", dflt}}},
        {"front", "bath_floor", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + std::string(c.to));
        Cat cat(&table());
        cat.view.set_position(spot(c.from));
        const glm::vec3 goal = spot(c.to);
        cat.view.walk_to(goal, State::LOUNGE, 5.0f);

        struct Flight {
            glm::vec3 from, to;
            float peak = 0.0f;  // greatest height above the straight line
            std::optional<glm::vec3> landed;
        };
        std::vector<Flight> flights;
        float time = 0.0f;
        for (; time < 120.0f && cat.view.is_walking(); time += DT) {
            const bool flying = cat.view._state == State::JUMP;
            // The frame that lands always leaves JUMP, so two jumps in a row are still told apart:
            // the next flight opens only after the previous one has its landing.
            if (flying && (flights.empty() || flights.back().landed)) {
                // Read before the frame runs, because landing removes the jump from the front of
                // the route.
                flights.push_back({cat.view.motion._jump_from, cat.view.motion._route.front().to, 0.0f, std::nullopt});
            }
            motion_frame(cat.view, DT);
            const glm::vec3 p = cat.view.position();
            ASSERT_TRUE(finite(p));
            if (flying) {
                Flight& f = flights.back();
                // Height at this point of the flight if the cat moved in a straight line. From 0
                // to 0.45 at jump_t 0.5 that is 0.225, and whatever the cat has above it is the
                // arc.
                const float line = f.from.y + (f.to.y - f.from.y) * cat.view.motion.jump_t;
                if (cat.view._state == State::JUMP) f.peak = std::max(f.peak, p.y - line);
                if (cat.view._state != State::JUMP) f.landed = p;
            } else if (cat.view._state == State::WALK && cat.view.motion.surface_at(p) == "floor") {
                ASSERT_FALSE(in_obstacle(p)) << "walked into furniture at " << p.x << ", " << p.z;
            }
        }
        ASSERT_EQ(cat.view._state, State::LOUNGE) << "still walking after " << time << " s";
        EXPECT_FLOAT_EQ(cat.view._state_time, 5.0f);
        EXPECT_LT(flat_distance(cat.view.position(), goal), CatMotion::ARRIVE_REACH);
        EXPECT_NEAR(cat.view.position().y, goal.y, 1e-5f);

        ASSERT_EQ(flights.size(), c.landings.size());
        for (std::size_t k = 0; k < flights.size(); ++k) {
            const Flight& f = flights[k];
            const Landing& expected = c.landings[k];
            ASSERT_TRUE(f.landed.has_value()) << k;
            if (expected.spot.empty()) {
                EXPECT_EQ(f.landed->y, 0.0f) << k;
                EXPECT_EQ(cat.view.motion.surface_at(*f.landed), "floor") << k;
            } else {
                EXPECT_TRUE(near(*f.landed, spot(expected.spot))) << k << " " << expected.spot;
            }
            // The peak of a frame near the middle of the flight.
            EXPECT_NEAR(f.peak, expected.arc, 0.002f) << k;
        }
    }
}

// Calls chase() itself, as motion_frame only handles WALK and JUMP, and works out before each
// frame whether the target is in view, to know which behaviour to expect.
TEST_F(HomeMotion, AChaseGoesAroundTheBedAndHeadsStraightOnceTheTargetIsInView) {
    const FloorPaths& paths = table().paths();
    Cat cat(&table());
    const glm::vec3 start{-2.5f, 0.0f, -0.6f};
    cat.view.set_position(start);
    cat.view._enter(State::CHASE);
    // The target creeps along the far side of the bed, then stops.
    const glm::vec3 target_from{0.0f, 0.3f, -2.2f};
    const glm::vec3 target_to{0.0f, 0.3f, -1.4f};
    ASSERT_TRUE(paths.is_free(start));
    ASSERT_TRUE(paths.is_free(target_from));
    // The target must be hidden from the start at both ends of its path, or the cat could go
    // straight there and the detour would not be tested.
    ASSERT_FALSE(cat.view.motion.can_reach_directly(target_from));
    ASSERT_FALSE(cat.view.motion.can_reach_directly(target_to));

    float since_query = 0.0f;
    int queries = 0;
    glm::vec3 queried{0.0f};
    bool saw_plain_view = false;
    float time = 0.0f;
    for (; time < 30.0f; time += DT) {
        const glm::vec3 target = glm::mix(target_from, target_to, std::min(time / 2.0f, 1.0f));
        // The target floats at 0.3 m, while the paths run on the floor, so they end at the point
        // below it.
        const glm::vec3 floor_target{target.x, 0.0f, target.z};
        const float timer = cat.view.motion._chase_timer;
        const glm::vec3 before = cat.view.position();
        const bool hidden = !paths.is_clear(before, floor_target);
        cat.view.motion.chase(target, DT, CatView::RUN_SPEED);
        cat.view.motion.update(DT);
        since_query += DT;
        const glm::vec3 p = cat.view.position();
        ASSERT_FALSE(in_obstacle(p)) << "ran into furniture at " << p.x << ", " << p.z;
        if (hidden) {
            // The timer otherwise runs down, so a higher value after the frame than before it
            // means that a new path was asked for in this frame.
            if (cat.view.motion._chase_timer > timer) {
                // A fresh path to where the target is now.
                if (queries > 0) {
                    // The first query has none before it to keep a distance from. The small slack
                    // covers the rounding of the summed frame times.
                    EXPECT_GE(since_query, CatMotion::CHASE_REPLAN_SECONDS - 1e-3f) << time;
                }
                ++queries;
                since_query = 0.0f;
                queried = floor_target;
            }
            ASSERT_FALSE(cat.view.motion._chase_path.empty());
            // Between queries the cat keeps to the cached path.
            EXPECT_EQ(cat.view.motion._chase_path.back(), queried) << time;
        } else {
            saw_plain_view = true;
            EXPECT_TRUE(cat.view.motion._chase_path.empty());
            // Straight for the target.
            const glm::vec3 step = p - before;
            // Normalising a step of almost no length would compare rounding noise. For the others,
            // 0.999 allows about 2.5 degrees off the line.
            if (glm::length(step) > 1e-4f) {
                const glm::vec3 to_target = floor_target - before;
                EXPECT_GT(glm::dot(glm::normalize(step), glm::normalize(to_target)), 0.999f) << time;
            }
        }
        if (flat_distance(p, floor_target) < 0.01f) break;
    }
    EXPECT_TRUE(saw_plain_view);
    EXPECT_LT(flat_distance(cat.view.position(), target_to), 0.01f) << "after " << time << " s";
    // Around the bed, refreshed a few times while the target moved: not every frame.
    EXPECT_GE(queries, 2);
    // One query at the start and one for each full interval after it is the most the replanning
    // time allows.
    EXPECT_LE(queries, static_cast<int>(time / CatMotion::CHASE_REPLAN_SECONDS) + 1);
}

// Draws many points per cat and checks each one for its place, then the share that fell in the
// living room. Curiosity moves that share from 0.6 to 1.4 times LIVING_ROOM_SHARE.
TEST_F(HomeMotion, WanderPointsAreFreeFloorInTheBedroomOrTheLivingRoom) {
    struct Case {
        double curious;
        bool with_table;
        double living_share;
    };
    const Case cases[] = {
        {0.0, true, CatMotion::LIVING_ROOM_SHARE * 0.6},
        {1.0, true, CatMotion::LIVING_ROOM_SHARE * 1.4},
        {1.0, false, 0.0},  // no sofa in the table: always the bedroom
    };
    // The limits are floor coordinates, so their y is compared with the point's z. The upper edge
    // is left out.
    const auto in_box = [](const glm::vec3& p, glm::vec2 lo, glm::vec2 hi) {
        return p.x >= lo.x && p.x < hi.x && p.z >= lo.y && p.z < hi.y;
    };
    for (const Case& c : cases) {
        Cat cat(c.with_table ? &table() : nullptr);
        cat.data.personality.curious = c.curious;
        cat.view.rng = Rng(11);
        const int draws = 20000;
        int living = 0;
        for (int i = 0; i < draws; ++i) {
            const glm::vec3 p = cat.view.motion.random_point();
            ASSERT_EQ(p.y, 0.0f);
            const bool in_living = in_box(p, CatMotion::LIVING_WANDER_MIN, CatMotion::LIVING_WANDER_MAX);
            ASSERT_TRUE(in_living || in_box(p, CatMotion::WANDER_MIN, CatMotion::WANDER_MAX)) << p.x << ", " << p.z;
            ASSERT_EQ(room_at(p), in_living ? "living" : "bedroom") << p.x << ", " << p.z;
            // Without a table there are no obstacles to ask about; then only the box and the room
            // are checked.
            if (c.with_table) {
                ASSERT_TRUE(table().paths().is_free(p)) << p.x << ", " << p.z;
            }
            living += in_living ? 1 : 0;
        }
        // With 20000 draws the share scatters by at most 0.0035 (one standard deviation), so 0.012
        // is more than three of them. The seed is fixed, so the result does not vary between runs.
        EXPECT_NEAR(static_cast<double>(living) / draws, c.living_share, 0.012) << c.curious << " " << c.with_table;
    }
    // The draws are the cat's own generator's: the same seed walks to the same places.
    Cat a(&table());
    Cat b(&table());
    a.view.rng = Rng(5);
    b.view.rng = Rng(5);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(a.view.motion.random_point(), b.view.motion.random_point());
}

}  // namespace
}  // namespace fellnest
