// The game's fonts as the build copies them, for every text test. Tests skip when the font
// packages are not installed, and only then.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/text/font.h"
#include "engine/text/font_files.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/typesetter.h"

namespace fellnest::testing {

inline std::string res_path(const char* relative) { return std::string(FELLNEST_TEST_RES_DIR) + "/" + relative; }

inline bool fonts_installed() {
    return std::filesystem::exists(res_path(FONT_REGULAR)) && std::filesystem::exists(res_path(FONT_FALLBACK_REGULAR));
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fonts_installed()) GTEST_SKIP() << "fonts missing in " << FELLNEST_TEST_RES_DIR << "/fonts";
        std::string error;
        ASSERT_TRUE(font.add_face(res_path(FONT_REGULAR), &error)) << error;
        ASSERT_TRUE(font.add_face(res_path(FONT_FALLBACK_REGULAR), &error)) << error;
    }

    Font font;
    GlyphAtlas atlas{font};
    Typesetter typesetter{atlas};
};

}  // namespace fellnest::testing
