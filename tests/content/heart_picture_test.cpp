// The heart picture: its shape (two lobes over a notch, a point below, soft edges, clear
// corners), and the file the build writes holds exactly those pixels.
#include "content/pictures/heart_picture.h"

#include <gtest/gtest.h>

#include <string>

#include <stb_image.h>

namespace fellnest::pictures {
namespace {

TEST(HeartPicture, TwoLobesOverANotchNarrowingToAPoint) {
    // Row 9 lies above the notch between the lobes and through both lobes.
    EXPECT_EQ(heart_opacity(32, 9), 0.0f);
    EXPECT_EQ(heart_opacity(47, 9), 1.0f);
    EXPECT_EQ(heart_opacity(17, 9), 1.0f);
    // Solid in the middle, down to the point, and nothing beside the point.
    EXPECT_EQ(heart_opacity(32, 32), 1.0f);
    EXPECT_EQ(heart_opacity(32, 54), 1.0f);
    EXPECT_EQ(heart_opacity(20, 54), 0.0f);
    EXPECT_GT(heart_opacity(32, 59), 0.0f);
    EXPECT_LT(heart_opacity(32, 59), 1.0f);
    EXPECT_EQ(heart_opacity(32, 63), 0.0f);
    // Clear corners: the picture is a heart on nothing.
    for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) EXPECT_EQ(heart_opacity(x, y), 0.0f);
    // Mirrored about column 32.
    for (int y = 0; y < HEART_SIZE; ++y) {
        for (int k = 1; k < 32; ++k) EXPECT_FLOAT_EQ(heart_opacity(32 - k, y), heart_opacity(32 + k, y)) << k << ", " << y;
    }
}

TEST(HeartPicture, ItsEdgeIsSoftAndItsPixelsAreWhite) {
    // Along the middle row from the centre out: solid, then a pixel or two in between, then clear.
    int partial = 0;
    float last = 1.0f;
    for (int x = 32; x < HEART_SIZE; ++x) {
        const float a = heart_opacity(x, 24);
        EXPECT_LE(a, last) << x;
        if (a > 0.0f && a < 1.0f) ++partial;
        last = a;
    }
    EXPECT_GE(partial, 1);
    EXPECT_LE(partial, 4);
    EXPECT_EQ(last, 0.0f);

    const std::vector<std::uint8_t> rgba = heart_rgba();
    ASSERT_EQ(rgba.size(), std::size_t(HEART_SIZE * HEART_SIZE * 4));
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        EXPECT_EQ(rgba[i] & rgba[i + 1] & rgba[i + 2], 255) << i / 4;
    }
    EXPECT_EQ(rgba[(32 * HEART_SIZE + 32) * 4 + 3], 255);
    EXPECT_EQ(rgba[(9 * HEART_SIZE + 32) * 4 + 3], 0);
}

TEST(HeartPicture, TheWrittenFileHoldsThePicture) {
    const std::string path = std::string(FELLNEST_PICTURES_DIR) + "/heart.png";
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << path;
    const std::vector<std::uint8_t> file(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(pixels);
    EXPECT_EQ(w, HEART_SIZE);
    EXPECT_EQ(h, HEART_SIZE);
    EXPECT_EQ(file, heart_rgba());
}

}  // namespace
}  // namespace fellnest::pictures
