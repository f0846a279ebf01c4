/*
 * Checks how lengths in seconds, given as decimal text, become sample counts, and how float
 * samples become 16-bit values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "game/music/sample_buffer.h"

namespace fellnest {
namespace {

TEST(SampleCount, IsTheWholePartOfTheExactDecimalProduct) {
    // 0.7 and 1.4 fall one short when the product is taken in doubles (15434, 30869); the
    // exact count is what the recipes mean.
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {sample_count("0.7"), 15435},     {sample_count("0.35"), 7717},  {sample_count("0.55"), 12127},
        {sample_count("0.06"), 1323},     {sample_count("0.18"), 3969},  {sample_count("0.002"), 44},
        {sample_count("0.15"), 3307},     {sample_count("0.05"), 1102},  {sample_count("2.2"), 48510},
        {sample_count("10"), 220500},     {sample_count("1.0"), 22050},  {sample_count("0"), 0},
        {sample_count(".5"), 11025},      {sample_count("0.5", 48000), 24000}, {sample_count("1.4"), 30870},
        {sample_count("0.0001", 22050), 2},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The rows hold only computed counts, not their source text, so the index identifies a
        // failing row.
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].first, cases[i].second);
    }
}

TEST(SampleCount, ExactProductKeepsTheHalfSample) {
    // 0.05 x 22050 is 1102.5, which a double holds exactly, so plain equality works; sample_count
    // cuts the same product to 1102.
    EXPECT_EQ(samples_exact("0.05"), 1102.5);
    EXPECT_EQ(samples_exact("0.09"), 1984.5);
    EXPECT_EQ(samples_exact("0.06"), 1323.0);
}

TEST(ToWav, ClampsScalesAndCutsTowardsZero) {
    const std::vector<float> in = {0.0f, 1.0f, -1.0f, 1.5f, -2.0f, 0.5f, -0.5f, 0.99999f / 32767.0f};
    // Full scale is 32767 both ways, so -2.0 clamps to -32767, not -32768. 0.5 gives 16383.5, cut
    // to 16383; flooring would turn -0.5 into -16384.
    const std::vector<std::int16_t> expected = {0, 32767, -32767, 32767, -32767, 16383, -16383, 0};
    EXPECT_EQ(to_wav(in), expected);
}

}  // namespace
}  // namespace fellnest
