#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "game/music/synth_blocks.h"

namespace fellnest {
namespace {

double largest_step(const std::vector<double>& x, bool across_seam) {
    double step = across_seam ? std::abs(x.front() - x.back()) : 0.0;
    for (std::size_t i = 1; i < x.size(); ++i) step = std::max(step, std::abs(x[i] - x[i - 1]));
    return step;
}

TEST(FoldLoop, JoinsASlowWaveThatDoesNotFillTheLoop) {
    // 5.5 cycles in the 10 s loop: cut off plainly it would jump from -1 back to +1.
    constexpr std::size_t LOOP = 220500, MADE = 242550;
    const double w = 2.0 * std::numbers::pi * 0.55 / 22050.0;
    std::vector<double> x(MADE);
    for (std::size_t i = 0; i < MADE; ++i) x[i] = std::cos(w * double(i));
    const double own_step = largest_step(x, false);

    synth::fold_loop(x, LOOP);
    ASSERT_EQ(x.size(), LOOP);
    // The blend adds at most the two waves' difference spread over the fade.
    EXPECT_LE(largest_step(x, true), own_step + 2.0 / 22050.0);
    EXPECT_NEAR(x.front(), -1.0, 1e-9);  // the start is where the tail went on from the end
}

TEST(AddTone, LastsSixDecayTimesAndStopsAtTheBufferEnd) {
    std::vector<double> x(3000, 0.0);
    synth::add_tone(x, 100, 1000.0, 1000.0, 0.01, 1.0);  // 6 x 0.01 x 22050 = 1323 samples
    EXPECT_TRUE(std::all_of(x.begin(), x.begin() + 101, [](double v) { return v == 0.0; }));
    EXPECT_NE(x[102], 0.0);
    EXPECT_NE(x[100 + 1322], 0.0);
    EXPECT_TRUE(std::all_of(x.begin() + 100 + 1323, x.end(), [](double v) { return v == 0.0; }));

    std::vector<double> short_buffer(200, 0.0);
    synth::add_tone(short_buffer, 150, 1000.0, 1000.0, 0.01, 1.0);  // cut after 50 samples
    synth::add_tone(short_buffer, 500, 1000.0, 1000.0, 0.01, 1.0);  // starts past the end
    EXPECT_NE(short_buffer[199], 0.0);
}

TEST(Normalise, ScalesToThePeakAndLeavesNearSilenceQuiet) {
    std::vector<double> x = {0.1, -0.4, 0.2};
    synth::normalise(x, 0.5);
    EXPECT_DOUBLE_EQ(x[1], -0.5);
    EXPECT_DOUBLE_EQ(x[0], 0.125);

    std::vector<double> hush = {0.0, 0.00001, -0.00002};
    synth::normalise(hush, 0.5);
    EXPECT_DOUBLE_EQ(hush[2], -0.1);  // as if its peak were 0.0001
}

}  // namespace
}  // namespace fellnest
