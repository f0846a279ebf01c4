// A root of the interface over the game's fonts, and the events a player makes, for the
// interface's tests. Tests skip when the font packages are not installed, and only then.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/platform/events.h"
#include "engine/text/font_files.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_root.h"

namespace fellnest {

// Rectangles in failure messages as their numbers.
inline void PrintTo(const UiRect& r, std::ostream* os) { *os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}"; }

}  // namespace fellnest

namespace fellnest::testing {

// Both files must be there: with one of the two missing, SetUp skips the test instead of failing
// it.
inline bool ui_fonts_installed() {
    return std::filesystem::exists(std::filesystem::path(FELLNEST_TEST_RES_DIR) / FONT_REGULAR) &&
           std::filesystem::exists(std::filesystem::path(FELLNEST_TEST_RES_DIR) / FONT_BOLD);
}

// Each test gets its own fonts and root. The helpers build one event, pass it to the root and
// return what handle() answered; time moves only when a test calls frame().
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ui_fonts_installed()) GTEST_SKIP() << "fonts missing in " << FELLNEST_TEST_RES_DIR << "/fonts";
        std::string error;
        fonts = OwnedFonts::load(FELLNEST_TEST_RES_DIR, error);
        // Past the check for the files, a failed load is a real failure; the assertion leaves
        // SetUp before a root is built on null fonts.
        ASSERT_TRUE(fonts) << error;
        root = std::make_unique<UiRoot>(fonts->fonts());
        root->set_viewport({800.0f, 600.0f});
    }
    void TearDown() override {
        // The root was built on the fonts, so it goes first. After a skip both pointers are null
        // and the resets do nothing.
        root.reset();
        fonts.reset();
    }

    void frame(float dt = 1.0f / 60.0f) { root->update(dt); }

    // Window pixels, as the platform reports them.
    bool press(float x, float y, int button = 1, bool touch = false) {
        MouseButtonEvent e;
        e.button = button;
        e.pressed = true;
        e.x = x;
        e.y = y;
        e.from_touch = touch;
        return root->handle(e);
    }
    bool release(float x, float y, int button = 1, bool touch = false) {
        MouseButtonEvent e;
        e.button = button;
        e.pressed = false;
        e.x = x;
        e.y = y;
        e.from_touch = touch;
        return root->handle(e);
    }
    bool move(float x, float y, std::uint32_t buttons = 0, bool touch = false) {
        MouseMotionEvent e;
        e.x = x;
        e.y = y;
        // Motion is measured from the previous move(), at first from (0, 0); press() and release()
        // leave _last as it is.
        e.dx = x - _last.x;
        e.dy = y - _last.y;
        e.buttons = buttons;
        e.from_touch = touch;
        _last = {x, y};
        return root->handle(e);
    }
    bool click(float x, float y) {
        move(x, y);
        const bool a = press(x, y);
        // Kept apart from the return so that the release is sent even when the press was not used;
        // a short-circuited && would leave the button held.
        const bool b = release(x, y);
        return a && b;
    }
    bool wheel(float steps) {
        MouseWheelEvent e;
        e.dy = steps;
        return root->handle(e);
    }
    bool key(Key k, std::uint16_t modifiers = 0, bool repeat = false) {
        KeyEvent e;
        e.key = k;
        e.pressed = true;
        e.repeat = repeat;
        e.modifiers = modifiers;
        // The answer is that of the press; the release follows in any case and its answer is
        // dropped.
        const bool used = root->handle(e);
        e.pressed = false;
        e.repeat = false;
        root->handle(e);
        return used;
    }
    bool type(std::string_view text) {
        TextInput e;
        // Longer text is cut to one byte less than the buffer, which leaves the last byte as
        // TextInput set it.
        std::memcpy(e.text, text.data(), std::min(text.size(), sizeof e.text - 1));
        return root->handle(e);
    }
    // The centre of a control, in window pixels.
    static glm::vec2 centre_of(const Control& c, float scale = 1.0f) {
        // With a scale of 2, a rectangle {40, 30, 100, 60} gives (90, 60) * 2 = (180, 120).
        const UiRect& r = c.rect();
        return glm::vec2(r.x + r.w * 0.5f, r.y + r.h * 0.5f) * scale;
    }

    std::unique_ptr<OwnedFonts> fonts;
    std::unique_ptr<UiRoot> root;

private:
    glm::vec2 _last{0.0f};
};

}  // namespace fellnest::testing
