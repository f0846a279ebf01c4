#include "engine/platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace fellnest {
namespace {

struct Step {
    enum Op { Begin, Wait, Reset } op;
    double now = 0.0;
    double expect = 0.0;  // Begin: the frame time; Wait: the sleep
};

struct PacerCase {
    const char* name;
    int fps_cap;
    std::vector<Step> steps;
};

void PrintTo(const PacerCase& c, std::ostream* os) { *os << c.name; }

class FramePacerTable : public ::testing::TestWithParam<PacerCase> {};

TEST_P(FramePacerTable, FrameTimesAndSleeps) {
    const PacerCase& c = GetParam();
    FramePacer pacer(c.fps_cap);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        SCOPED_TRACE(::testing::Message() << "step " << i << " at " << s.now);
        switch (s.op) {
            case Step::Begin: EXPECT_NEAR(pacer.begin_frame(s.now), s.expect, 1e-12); break;
            case Step::Wait: EXPECT_NEAR(pacer.wait_time(s.now), s.expect, 1e-12); break;
            case Step::Reset: pacer.reset(); break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacerTable,
    ::testing::Values(
        PacerCase{"uncapped_never_waits",
                  0,
                  {{Step::Begin, 10.0, 0.0}, {Step::Wait, 10.0, 0.0}, {Step::Begin, 10.5, 0.5},
                   {Step::Wait, 10.5, 0.0}}},
        // 50 fps: a 1 ms oversleep is taken off the next wait, so the average stays at 50.
        PacerCase{"overshoot_is_made_up",
                  50,
                  {{Step::Begin, 0.0, 0.0}, {Step::Wait, 0.005, 0.015}, {Step::Begin, 0.021, 0.021},
                   {Step::Wait, 0.025, 0.015}, {Step::Begin, 0.040, 0.019}}},
        // After a long stall the schedule starts again from now instead of owing 49 frames.
        PacerCase{"stall_restarts_schedule",
                  50,
                  {{Step::Begin, 0.0, 0.0}, {Step::Begin, 1.0, 1.0}, {Step::Wait, 1.0, 0.02}}},
        // A frame begun early (no sleep) must not push the next one two periods out.
        PacerCase{"early_frame_waits_one_period",
                  50,
                  {{Step::Begin, 0.0, 0.0}, {Step::Begin, 0.001, 0.001}, {Step::Wait, 0.001, 0.02}}},
        PacerCase{"clock_going_back_gives_zero",
                  0,
                  {{Step::Begin, 5.0, 0.0}, {Step::Begin, 4.9, 0.0}}},
        PacerCase{"reset_forgets_previous_frame",
                  60,
                  {{Step::Begin, 0.0, 0.0}, {Step::Reset}, {Step::Begin, 3.0, 0.0},
                   {Step::Wait, 3.0, 1.0 / 60}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FramePacer, CapChangeTakesEffectAtOnce) {
    FramePacer pacer(30);
    pacer.begin_frame(0.0);
    pacer.set_fps_cap(0);
    EXPECT_EQ(pacer.wait_time(0.0), 0.0);
    pacer.set_fps_cap(100);
    EXPECT_NEAR(pacer.wait_time(0.0), 0.01, 1e-12);
    pacer.set_fps_cap(-5);
    EXPECT_EQ(pacer.fps_cap(), 0);
}

}  // namespace
}  // namespace fellnest
