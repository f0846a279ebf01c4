#include "engine/platform/sdl_events.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace fellnest {
namespace {

SDL_Event of_type(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = 0) {
    SDL_Event e = of_type(type);
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e = of_type(SDL_WINDOWEVENT);
    e.window.event = what;
    return e;
}

std::vector<Event> translate_all(SdlEventTranslator& t, const std::vector<SDL_Event>& in) {
    std::vector<Event> out;
    for (const auto& e : in) {
        if (auto ev = t.translate(e)) out.push_back(*ev);
    }
    return out;
}

TEST(SdlEvents, BackgroundIsOnePauseAndOneResumePerVisit) {
    SdlEventTranslator t;
    const auto out = translate_all(
        t, {of_type(SDL_APP_WILLENTERBACKGROUND), of_type(SDL_APP_DIDENTERBACKGROUND),
            of_type(SDL_APP_WILLENTERFOREGROUND), of_type(SDL_APP_DIDENTERFOREGROUND),
            // The system may also report only the "did" half.
            of_type(SDL_APP_DIDENTERBACKGROUND), of_type(SDL_APP_DIDENTERFOREGROUND)});
    ASSERT_EQ(out.size(), 4u);
    EXPECT_TRUE(std::holds_alternative<AppPaused>(out[0]));
    EXPECT_TRUE(std::holds_alternative<AppResumed>(out[1]));
    EXPECT_TRUE(std::holds_alternative<AppPaused>(out[2]));
    EXPECT_TRUE(std::holds_alternative<AppResumed>(out[3]));
}

TEST(SdlEvents, CloseFocusAndWindowEvents) {
    SdlEventTranslator t;
    const auto out = translate_all(
        t, {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED),
            // The window's own close is followed by SDL_QUIT; only that one counts.
            window(SDL_WINDOWEVENT_CLOSE), of_type(SDL_QUIT), of_type(SDL_APP_TERMINATING)});
    ASSERT_EQ(out.size(), 4u);
    ASSERT_TRUE(std::holds_alternative<FocusChanged>(out[0]));
    EXPECT_FALSE(std::get<FocusChanged>(out[0]).focused);
    ASSERT_TRUE(std::holds_alternative<FocusChanged>(out[1]));
    EXPECT_TRUE(std::get<FocusChanged>(out[1]).focused);
    EXPECT_TRUE(std::holds_alternative<CloseRequested>(out[2]));
    EXPECT_TRUE(std::holds_alternative<CloseRequested>(out[3]));
}

struct KeyCase {
    SDL_Event in;
    Key key;
    bool pressed;
    bool repeat;
    std::uint16_t modifiers;
};

TEST(SdlEvents, Keys) {
    const KeyCase cases[] = {
        {key(SDL_KEYDOWN, SDLK_F2), Key::F2, true, false, 0},
        {key(SDL_KEYDOWN, SDLK_F2, 1), Key::F2, true, true, 0},
        {key(SDL_KEYUP, SDLK_F2, 1), Key::F2, false, false, 0},
        {key(SDL_KEYDOWN, SDLK_F12), Key::F12, true, false, 0},
        {key(SDL_KEYDOWN, SDLK_a, 0, KMOD_LSHIFT | KMOD_RCTRL), Key('a'), true, false, MOD_SHIFT | MOD_CTRL},
        {key(SDL_KEYDOWN, SDLK_ESCAPE), Key::Escape, true, false, 0},
        {key(SDL_KEYDOWN, SDLK_AC_BACK), Key::Back, true, false, 0},
        {key(SDL_KEYDOWN, SDLK_KP_ENTER), Key::Enter, true, false, 0},
        {key(SDL_KEYDOWN, SDLK_CAPSLOCK), Key::Unknown, true, false, 0},
    };
    for (const auto& c : cases) {
        SdlEventTranslator t;
        auto ev = t.translate(c.in);
        SCOPED_TRACE(::testing::Message() << "sym " << c.in.key.keysym.sym);
        ASSERT_TRUE(ev && std::holds_alternative<KeyEvent>(*ev));
        const auto& k = std::get<KeyEvent>(*ev);
        EXPECT_EQ(k.key, c.key);
        EXPECT_EQ(k.pressed, c.pressed);
        EXPECT_EQ(k.repeat, c.repeat);
        EXPECT_EQ(k.modifiers, c.modifiers);
    }
    EXPECT_EQ(key_for_char('F'), Key('f'));
}

TEST(SdlEvents, MouseSynthesisedFromTouchIsMarked) {
    SdlEventTranslator t;
    SDL_Event down = of_type(SDL_MOUSEBUTTONDOWN);
    down.button.button = SDL_BUTTON_LEFT;
    down.button.which = SDL_TOUCH_MOUSEID;
    down.button.x = 40;
    down.button.y = 30;
    SDL_Event move = of_type(SDL_MOUSEMOTION);
    move.motion.which = 0;
    move.motion.xrel = -3;
    move.motion.state = SDL_BUTTON_LMASK;
    SDL_Event finger = of_type(SDL_FINGERUP);
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;

    const auto out = translate_all(t, {down, move, finger});
    ASSERT_EQ(out.size(), 3u);
    const auto& b = std::get<MouseButtonEvent>(out[0]);
    EXPECT_TRUE(b.pressed);
    EXPECT_TRUE(b.from_touch);
    EXPECT_EQ(b.button, 1);
    EXPECT_EQ(b.x, 40.0f);
    const auto& m = std::get<MouseMotionEvent>(out[1]);
    EXPECT_FALSE(m.from_touch);
    EXPECT_EQ(m.dx, -3.0f);
    EXPECT_EQ(m.buttons, 1u);
    const auto& f = std::get<TouchEvent>(out[2]);
    EXPECT_EQ(f.phase, TouchEvent::Phase::Up);
    EXPECT_EQ(f.finger, 7);
    EXPECT_EQ(f.x, 0.25f);
}

SDL_Event finger(Uint32 type, SDL_TouchID device, SDL_FingerID id, float x, float y) {
    SDL_Event e = of_type(type);
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A trackpad's fingers are no points on the screen: two of them moving apart or together
// become magnify gestures by the ratio of their spans, and none of them passes as a touch.
// The touch screen's fingers beside them still do.
TEST(SdlEvents, TrackpadPinchBecomesMagnifyGestures) {
    constexpr SDL_TouchID PAD = 5;
    constexpr SDL_TouchID SCREEN = 6;
    SdlEventTranslator t;
    t.device_type = [](SDL_TouchID id) { return id == PAD ? SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE : SDL_TOUCH_DEVICE_DIRECT; };
    const auto out = translate_all(t, {
        finger(SDL_FINGERDOWN, PAD, 1, 0.4f, 0.5f),
        finger(SDL_FINGERMOTION, PAD, 1, 0.4f, 0.5f),   // one finger alone: nothing
        finger(SDL_FINGERDOWN, PAD, 2, 0.6f, 0.5f),     // span 0.2
        finger(SDL_FINGERMOTION, PAD, 2, 0.7f, 0.5f),   // span 0.3: x 1.5
        finger(SDL_FINGERDOWN, PAD, 3, 0.1f, 0.1f),     // a third finger counts for nothing
        finger(SDL_FINGERMOTION, PAD, 3, 0.2f, 0.1f),   // spans unchanged: x 1
        finger(SDL_FINGERMOTION, PAD, 1, 0.55f, 0.5f),  // span 0.15: x 0.5
        finger(SDL_FINGERDOWN, SCREEN, 9, 0.3f, 0.3f),  // the screen's finger passes as a touch
        finger(SDL_FINGERUP, PAD, 1, 0.55f, 0.5f),      // now 2 and 3 are the first two
        finger(SDL_FINGERMOTION, PAD, 2, 0.45f, 0.3f),  // half way to 3: x 0.5
        finger(SDL_FINGERMOTION, PAD, 7, 0.9f, 0.9f),   // a finger never down: nothing
        finger(SDL_FINGERUP, PAD, 2, 0.45f, 0.3f),
        finger(SDL_FINGERMOTION, PAD, 3, 0.3f, 0.1f),   // alone again: nothing
    });
    const float want[] = {1.5f, 1.0f, 0.5f, 0.0f, 0.5f};  // 0: the screen's touch
    ASSERT_EQ(out.size(), std::size(want));
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (want[i] == 0.0f) {
            ASSERT_TRUE(std::holds_alternative<TouchEvent>(out[i])) << i;
            EXPECT_EQ(std::get<TouchEvent>(out[i]).finger, 9);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<MagnifyGesture>(out[i])) << i;
        EXPECT_NEAR(std::get<MagnifyGesture>(out[i]).factor, want[i], 1e-5f) << i;
    }
}

// On a high-density screen the mouse lands on the pixel under it: positions and motions in
// points become drawable pixels, so picking and the interface see where the pointer is.
TEST(SdlEvents, MousePointsBecomeDrawablePixels) {
    SdlEventTranslator t;
    t.pixels_per_point_x = 2.0f;
    t.pixels_per_point_y = 1.5f;
    SDL_Event down = of_type(SDL_MOUSEBUTTONDOWN);
    down.button.x = 40;
    down.button.y = 30;
    SDL_Event move = of_type(SDL_MOUSEMOTION);
    move.motion.x = 10;
    move.motion.y = 20;
    move.motion.xrel = -3;
    move.motion.yrel = 4;
    const auto out = translate_all(t, {down, move});
    ASSERT_EQ(out.size(), 2u);
    const auto& b = std::get<MouseButtonEvent>(out[0]);
    EXPECT_EQ(b.x, 80.0f);
    EXPECT_EQ(b.y, 45.0f);
    const auto& m = std::get<MouseMotionEvent>(out[1]);
    EXPECT_EQ(m.x, 20.0f);
    EXPECT_EQ(m.y, 30.0f);
    EXPECT_EQ(m.dx, -6.0f);
    EXPECT_EQ(m.dy, 6.0f);
}

// Typed text arrives whole, umlauts and all, so a text field can insert it as it is.
TEST(SdlEvents, TextInputKeepsItsUtf8) {
    SdlEventTranslator t;
    SDL_Event e = of_type(SDL_TEXTINPUT);
    std::strcpy(e.text.text, "\xc3\xa4\xc3\x9f");  // "äß"
    auto ev = t.translate(e);
    ASSERT_TRUE(ev && std::holds_alternative<TextInput>(*ev));
    EXPECT_STREQ(std::get<TextInput>(*ev).text, "\xc3\xa4\xc3\x9f");
}

}  // namespace
}  // namespace fellnest
