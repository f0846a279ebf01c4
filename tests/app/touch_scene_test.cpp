// Petting through the program's whole input path: SDL's events, made here as SDL would make them,
// go through the platform's translator into the main loop, past the display, to the home
// scene's pointer, onto Brumo's touch zones on the generated model, and out as care commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sdl_events.h"
#include "engine/render/camera_3d.h"
#include "engine/ui/button.h"
#include "game/cat/cat_view.h"
#include "game/data/home_data.h"
#include "game/home/debug_touch.h"
#include "game/services/command_bus.h"
#include "game/services/story.h"
#include "game/ui/hud.h"
#include "game/ui/pet_hand.h"
#include "tests/app/headless_home.h"

namespace fellnest {
namespace {

namespace fs = std::filesystem;

struct TouchRun : HeadlessHome {
    SdlEventTranslator sdl;
    std::vector<std::string> pets;  // the zone of every "pet" applied
    std::vector<std::string> reactions;
    ScopedConnection applied;

    // `args`: start options besides the headless run's own.
    explicit TouchRun(const std::string& name, const std::vector<std::string>& args = {})
        : HeadlessHome("touch_scene_" + name, FELLNEST_BUILT_RES, args, 0.05) {
        applied = services->bus().command_applied.connect([this](const Command& c, const CommandResult& r) {
            if (c.type != "pet") return;
            pets.emplace_back(c.text("zone"));
            reactions.emplace_back(r.reaction_id());
        });
        run_for(0.3);
        // Brumo awake, wanting to be petted, and held sitting where he is, so his zones stay put
        // while the test aims at them.
        CatData& brumo = *services->saves().home()->cats.at(0);
        brumo.is_sleeping = false;
        brumo.needs.affection = 30.0;
        view().debug_force_state("sit");
        run_for(1.0);
    }

    Main& main() { return *home->main(); }
    CatView& view() { return *main().views().at(0); }
    // SDL's events, translated as the platform does, handed to the loop for its next frame.
    void push(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& e : events) {
            if (auto ev = sdl.translate(e)) platform->push_event(*ev);
        }
        run_for(0.05);
    }
    static SDL_Event motion(glm::vec2 at, glm::vec2 rel, bool held) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<Sint32>(at.x);
        e.motion.y = static_cast<Sint32>(at.y);
        e.motion.xrel = static_cast<Sint32>(rel.x);
        e.motion.yrel = static_cast<Sint32>(rel.y);
        e.motion.state = held ? SDL_BUTTON_LMASK : 0;
        return e;
    }
    static SDL_Event button(glm::vec2 at, bool pressed) {
        SDL_Event e{};
        e.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
        e.button.clicks = 1;
        return e;
    }
    SDL_Event finger(Uint32 type, SDL_FingerID id, glm::vec2 at) const {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = at.x / viewport().x;
        e.tfinger.y = at.y / viewport().y;
        return e;
    }
    // `count` motions of 10 pixels to and fro, starting at `at`.
    std::vector<SDL_Event> rub(glm::vec2 at, int count, bool held) const {
        std::vector<SDL_Event> out;
        for (int i = 0; i < count; ++i) {
            const bool out_step = i % 2 == 0;
            out.push_back(motion(at + glm::vec2(out_step ? 10.0f : 0.0f, 0.0f), {out_step ? 10.0f : -10.0f, 0.0f}, held));
        }
        return out;
    }

    glm::vec2 viewport() { return main().pointer().viewport; }
    glm::vec2 viewport() const { return home->main()->pointer().viewport; }
    std::string zone_at(glm::vec2 p) {
        const auto hit = main().pointer().pet_zone_at(p);
        return hit ? std::string(hit->cat_id) + "/" + std::string(hit->zone) : "";
    }
    // A whole-pixel point near Brumo's zone `zone` where it and the point 10 pixels to its right
    // both show that zone, searched around `near` (a point of the cat in the scene).
    std::optional<glm::vec2> aim(const std::string& zone, const glm::vec3& near) {
        const Camera3D& cam = *main().camera().camera();
        const glm::vec2 c = glm::round(cam.world_to_screen(near, viewport()));
        for (int r = 0; r <= 40; r += 2) {
            for (int dy = -r; dy <= r; dy += 2) {
                for (int dx = -r; dx <= r; dx += 2) {
                    const glm::vec2 p = c + glm::vec2(dx, dy);
                    if (zone_at(p) == "brumo/" + zone && zone_at(p + glm::vec2(10.0f, 0.0f)) == "brumo/" + zone) return p;
                }
            }
        }
        return std::nullopt;
    }
    glm::vec3 area_position(std::size_t index) { return view().zones().areas()[index]->global_position(); }
};

TEST(AppTouch, StrokingBrumosHeadPetsHimAndTheBellyAndBackCountApart) {
    TouchRun run("stroke");
    ASSERT_NE(run.view().body(), nullptr) << "the generated cat model is missing";
    ASSERT_EQ(run.view().zones().areas().size(), 11u);

    // Thirty 10-pixel motions over his head with the button held: two strokes, a purr.
    const auto head = run.aim("head", run.area_position(0));
    ASSERT_TRUE(head);
    std::vector<SDL_Event> stroke{TouchRun::button(*head, true)};
    for (const SDL_Event& e : run.rub(*head, 30, true)) stroke.push_back(e);
    stroke.push_back(TouchRun::button(*head, false));
    run.push(stroke);
    ASSERT_EQ(run.pets.size(), 2u);
    EXPECT_EQ(run.pets[0], "head");
    EXPECT_EQ(run.reactions[0], "purr");
    EXPECT_EQ(run.view().last_said(), "Schnurr~");
    // The first purr is a story entry of Brumo's diary.
    bool first_purr = false;
    for (const StoryEntry& e : run.services->story().entries(Story::BRUMO)) {
        if (e.trigger == "first_purr") first_purr = e.unlocked > 0.0;
    }
    EXPECT_TRUE(first_purr);

    // The same motions without the button: nothing.
    run.push(run.rub(*head, 30, false));
    EXPECT_EQ(run.pets.size(), 2u);

    // A hundred pixels on the back, then a hundred on the belly: the count starts again at the
    // change, so nothing is sent.
    const glm::vec3 middle = run.area_position(4);  // the back's box on the spine
    const auto back = run.aim("back", middle + glm::vec3(0.0f, 0.06f, 0.0f));
    const auto belly = run.aim("belly", middle - glm::vec3(0.0f, 0.06f, 0.0f));
    ASSERT_TRUE(back);
    ASSERT_TRUE(belly);
    std::vector<SDL_Event> two{TouchRun::button(*back, true)};
    for (const SDL_Event& e : run.rub(*back, 10, true)) two.push_back(e);
    for (const SDL_Event& e : run.rub(*belly, 10, true)) two.push_back(e);
    two.push_back(TouchRun::button(*belly, false));
    run.push(two);
    EXPECT_EQ(run.pets.size(), 2u);
    EXPECT_EQ(run.main().pointer().stroke_zone(), "belly");
}

TEST(AppTouch, APressOnADisplayButtonNeverReachesTheCat) {
    TouchRun run("button");
    Hud& hud = *run.home->hud();
    // The camera held where it is, so a press beside the cats would not turn the view but go on
    // to stroke whatever the pointer is dragged over.
    Main& main = run.main();
    main.camera_move(main.camera().camera()->global_position(), main.camera().look_target(), main.camera().fov());
    run.run_for(0.1);
    const auto head = run.aim("head", run.area_position(0));
    ASSERT_TRUE(head);
    const UiRect& r = hud.parts().feeding->rect();
    const glm::vec2 on{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    // Pressed on the button and dragged over the cat: the display keeps the whole gesture.
    std::vector<SDL_Event> drag{TouchRun::button(on, true), TouchRun::motion(*head, *head - on, true)};
    for (const SDL_Event& e : run.rub(*head, 30, true)) drag.push_back(e);
    run.push(drag);
    EXPECT_TRUE(run.pets.empty());
    EXPECT_FALSE(run.view().is_touched());
    run.push({TouchRun::button(*head, false)});
    EXPECT_TRUE(run.pets.empty());
}

TEST(AppTouch, TheTouchStartOptionStrokesTheFirstCatsZoneEveryFrameFromASecondOn) {
    // Brumo is held sitting from 0.3 s, so the strokes find him where he sits.
    TouchRun run("option", {"--touch=back"});
    EXPECT_TRUE(run.pets.empty());
    run.run_for(2.5);
    // From 1 s to 3.8 s, 56 frames of eight pixels: a "pet" on the back every 18 of them.
    ASSERT_EQ(run.pets.size(), 3u);
    for (const std::string& zone : run.pets) EXPECT_EQ(zone, "back");
    EXPECT_EQ(run.main().pointer().stroke_zone(), "back");
    EXPECT_TRUE(run.view().is_touched());
    // The hand lies pressed on his back's box, rounded onto it.
    const PetHand* hand = run.main().pointer().hand();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->shown());
    EXPECT_TRUE(hand->pressing());
    const glm::vec3 back = run.area_position(4);
    const glm::vec3 on = hand->target_position();
    EXPECT_GT(on.y, back.y);
    EXPECT_LT(glm::distance(on, back), 0.19f * 0.5f + DebugTouch::SWING_REACH + PetHand::PRESS_GAP);
}

TEST(AppTouch, TwoFingersZoomWithinTheLimits) {
    TouchRun run("pinch");
    const float before = run.main().camera().fov();
    const glm::vec2 c = run.viewport() * 0.5f;
    run.push({run.finger(SDL_FINGERDOWN, 1, c - glm::vec2(100.0f, 0.0f)), run.finger(SDL_FINGERDOWN, 2, c + glm::vec2(100.0f, 0.0f))});
    EXPECT_TRUE(run.main().pointer().pinching());
    run.push({run.finger(SDL_FINGERMOTION, 2, c + glm::vec2(150.0f, 0.0f))});  // 200 to 250 pixels apart
    EXPECT_NEAR(run.main().camera().fov(), std::clamp(before * 200.0f / 250.0f, 18.0f, 50.0f), 1e-3f);
    run.push({run.finger(SDL_FINGERMOTION, 2, c + glm::vec2(600.0f, 0.0f))});
    EXPECT_FLOAT_EQ(run.main().camera().fov(), 18.0f);
    run.push({run.finger(SDL_FINGERMOTION, 2, c - glm::vec2(95.0f, 0.0f))});  // 700 to 5 pixels: out, but held
    EXPECT_FLOAT_EQ(run.main().camera().fov(), 50.0f);
    run.push({run.finger(SDL_FINGERUP, 2, c), run.finger(SDL_FINGERUP, 1, c)});
    EXPECT_FALSE(run.main().pointer().pinching());
}

}  // namespace
}  // namespace fellnest
