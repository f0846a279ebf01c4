/*
 * Checks the easing curves as plain functions, then tweens that apply them to floats, vectors,
 * quaternions and node positions. A tween is built as a chain of steps and does nothing until
 * advance, or process on a SceneTree, moves time forward; the tests then compare the targets with
 * values worked out by hand. Tweens are owned by their container and go away after they end or are
 * killed, so a test that looks at one later keeps a Handle instead of a reference.
 */
#include "engine/scene/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/scene_tree.h"

namespace fellnest {
namespace {

TEST(Easing, CurvesAtKnownPoints) {
    struct Case {
        Ease curve;
        double t;
        double want;
    };
    // Both sine and cosine of 45 degrees, which is where the sine curves stand at their halfway
    // point.
    const double r2 = std::sqrt(2.0) / 2.0;
    // The in-out curves join two halves: QuadInOut gives 2 * 0.25^2 = 0.125 at 0.25, and mirrored
    // 1 - 2 * 0.25^2 = 0.875 at 0.75. BackOut exceeds 1 at 0.5 because it overshoots before
    // settling.
    const Case cases[] = {
        {Ease::Linear, 0.25, 0.25},
        {Ease::SineIn, 0.5, 1.0 - r2},
        {Ease::SineOut, 0.5, r2},
        {Ease::SineInOut, 0.25, (1.0 - r2) / 2.0},
        {Ease::SineInOut, 0.5, 0.5},
        {Ease::QuadIn, 0.5, 0.25},
        {Ease::QuadOut, 0.5, 0.75},
        {Ease::QuadInOut, 0.25, 0.125},
        {Ease::QuadInOut, 0.75, 0.875},
        // 1 + 2.70158 * (-0.5)^3 + 1.70158 * (-0.5)^2
        {Ease::BackOut, 0.5, 1.0876975},
        {Ease::BackOut, 0.25, 1.0 + 2.70158 * -0.421875 + 1.70158 * 0.5625},
        // One branch of bounce-out each: 7.5625 t^2, then offset parabolas.
        {Ease::BounceOut, 0.2, 0.3025},
        {Ease::BounceOut, 0.5, 0.765625},
        {Ease::BounceOut, 0.9, 0.988125},
        {Ease::BounceOut, 0.95, 0.98453125},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ease(c.curve, c.t), c.want, 1e-9) << "curve " << int(c.curve) << " at " << c.t;
    }
    // Whatever their shape, the curves must start at 0 and end at 1, or a target would jump at the
    // ends of a step. Time beyond 1 holds the end value.
    for (Ease e : {Ease::Linear, Ease::SineIn, Ease::SineOut, Ease::SineInOut, Ease::QuadIn, Ease::QuadOut,
                   Ease::QuadInOut, Ease::BackOut, Ease::BounceOut}) {
        EXPECT_NEAR(ease(e, 0.0), 0.0, 1e-12) << int(e);
        EXPECT_NEAR(ease(e, 1.0), 1.0, 1e-12) << int(e);
        EXPECT_NEAR(ease(e, 7.0), 1.0, 1e-12) << "clamped " << int(e);
    }
}

TEST(Tween, PropertyMovesFromTheValueFoundAtTheStart) {
    Tweens tweens;
    float alpha = 0.2f;
    // Without a start value, the step reads the target when it begins. Had it kept the 0.2 seen at
    // creation, the first check would find 0.2 + 0.8 * 0.25 = 0.4.
    tweens.create().property(&alpha, 1.0f, 1.0);
    alpha = 0.0f;  // the step has not begun: this is where it starts
    tweens.advance(0.25);
    EXPECT_FLOAT_EQ(alpha, 0.25f);
    tweens.advance(0.5);
    EXPECT_FLOAT_EQ(alpha, 0.75f);
    // Total time is now 1.25 of 1.0; the value stops at its end and the tween is removed.
    tweens.advance(0.5);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    EXPECT_EQ(tweens.running_count(), 0u);
}

TEST(Tween, EasedValuesAreApplied) {
    Tweens tweens;
    double v = 0.0;
    // Halfway gives about 20.877, past the end value of 20, so the eased value must not be clamped
    // to the range.
    tweens.create().property(&v, 10.0, 20.0, 2.0, Ease::BackOut);
    tweens.advance(1.0);
    EXPECT_NEAR(v, 10.0 + 10.0 * 1.0876975, 1e-9);
}

TEST(Tween, SequenceCarriesLeftoverTimeIntoTheNextStep) {
    Tweens tweens;
    float a = 0.0f, b = 0.0f;
    std::vector<double> called_at;
    double now = 0.0;
    Tween& t = tweens.create();
    // Callbacks are not told the time, so the test sets `now` before each advance and the lambda
    // records it.
    t.property(&a, 0.0f, 1.0f, 0.5).property(&b, 0.0f, 1.0f, 0.5).callback([&] { called_at.push_back(now); });
    now = 0.75;
    // The first step uses 0.5 and passes the remaining 0.25 on, which puts `b` halfway through its
    // own 0.5.
    tweens.advance(0.75);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_TRUE(called_at.empty());
    now = 1.0;
    tweens.advance(0.25);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(called_at, (std::vector<double>{1.0}));
}

TEST(Tween, ParallelGroupEndsWithItsLongestStep) {
    Tweens tweens;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    tweens.create()
        .parallel([&](TweenBuilder& g) {
            g.property(&a, 0.0f, 1.0f, 0.5);
            // The nested sequence lasts 0.5 + 0.5 = 1.0, longer than the step beside it, so `c`
            // cannot start before 1.0.
            g.sequence([&](TweenBuilder& s) { s.interval(0.5).property(&b, 0.0f, 1.0f, 0.5); });
        })
        .property(&c, 0.0f, 1.0f, 1.0);
    tweens.advance(0.25);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    tweens.advance(0.5);  // t = 0.75
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    tweens.advance(0.5);  // t = 1.25: the group ended at 1.0
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.25f);
}

TEST(Tween, LoopsRunTheWholeTweenAgain) {
    Tweens tweens;
    float v = 0.0f;
    int ends = 0;
    Tween& t = tweens.create();
    // The count is the total number of runs: 1.5 is the middle of the second, 2.5 the middle of
    // the third, and 3.5 is past the end. `finished` fires once for the whole tween, not per run.
    t.set_loops(3).property(&v, 0.0f, 1.0f, 1.0);
    t.finished.connect([&] { ++ends; });
    tweens.advance(1.5);
    EXPECT_FLOAT_EQ(v, 0.5f);
    tweens.advance(1.0);
    EXPECT_FLOAT_EQ(v, 0.5f);
    tweens.advance(1.0);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(ends, 1);

    int ticks = 0;
    // Zero loops means without end. As a pass takes no time, it must be limited to one per
    // advance, or advance would never return.
    tweens.create().set_loops(0).callback([&] { ++ticks; });  // takes no time: once a frame
    tweens.advance(1.0);
    tweens.advance(1.0);
    EXPECT_EQ(ticks, 2);
}

TEST(Tween, KillStopsWithoutFinishing) {
    Tweens tweens;
    float v = 0.0f;
    bool finished = false;
    Tween& t = tweens.create();
    t.property(&v, 0.0f, 1.0f, 1.0);
    t.finished.connect([&] { finished = true; });
    // The container deletes the tween in a later advance, after which `t` would dangle; the handle
    // turns null instead.
    Handle<Tween> h = handle_of(t);
    tweens.advance(0.5);
    h->kill();
    tweens.advance(1.0);
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_FALSE(finished);
    EXPECT_EQ(h.get(), nullptr) << "gone after the next update";
}

TEST(Tween, KilledFromItsOwnCallback) {
    Tweens tweens;
    float v = 0.0f;
    Tween& t = tweens.create();
    // The kill comes before any time is used up, so the full 0.5 is left over. It must not flow
    // into the next step, which would set `v` to 0.5.
    t.callback([&] { t.kill(); }).property(&v, 0.0f, 1.0f, 1.0);
    tweens.advance(0.5);
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_EQ(tweens.running_count(), 0u);
}

TEST(Tween, KeyedTweenTakesOverTheRunningOne) {
    SceneTree tree;
    Node& cat = tree.root().add("Cat");
    Node& dog = tree.root().add("Dog");
    float fade = 0.0f, other = 0.0f;
    bool first_finished = false;
    Tween& first = tree.tween(cat, "fade");
    first.property(&fade, 0.0f, 1.0f, 1.0);
    first.finished.connect([&] { first_finished = true; });
    Handle<Tween> h_first = handle_of(first);
    tree.tween(dog, "fade").property(&other, 0.0f, 1.0f, 1.0);  // another owner: no clash
    tree.process(0.5);
    // Same owner and same key, so the first tween is stopped. The new one starts at the current
    // 0.5 and is halfway to 0 after another 0.5, giving 0.25; if the old one still ran, both would
    // write to `fade`.
    tree.tween(cat, "fade").property(&fade, 0.0f, 1.0);  // back down from where it is
    // Stopped at once but not yet deleted: the handle still resolves here and turns null after the
    // next process call.
    EXPECT_FALSE(h_first->is_running());
    tree.process(0.5);
    EXPECT_FLOAT_EQ(fade, 0.25f);
    EXPECT_FLOAT_EQ(other, 1.0f);
    EXPECT_FALSE(first_finished);
    EXPECT_EQ(h_first.get(), nullptr);
    EXPECT_NE(tree.tweens().find(cat.life_token(), "fade"), nullptr);
}

TEST(Tween, TweensDieWithTheirNodeAndWithTheirTarget) {
    SceneTree tree;
    Node& lamp = tree.root().add("Lamp");
    float glow = 0.0f;
    tree.create_tween(lamp).property(&glow, 0.0f, 1.0f, 1.0);
    Node& cushion = tree.root().add("Cushion");
    // The start value comes from the getter and each new value goes through the setter.
    tree.create_tween()  // unbound, but its target is held by handle
        .property(handle_of(cushion), &Node::position, &Node::set_position, glm::vec3(0, 1, 0), 1.0);
    tree.process(0.5);
    EXPECT_FLOAT_EQ(glow, 0.5f);
    EXPECT_FLOAT_EQ(cushion.position().y, 0.5f);
    lamp.queue_free();
    cushion.queue_free();
    // Queued nodes are freed only after the tweens of this frame have advanced, so `glow` still
    // goes from 0.5 to 0.75. In the next frame it would reach 1.0 if its tween had survived.
    tree.process(0.25);  // both still there this frame
    EXPECT_FLOAT_EQ(glow, 0.75f);
    tree.process(0.25);
    EXPECT_FLOAT_EQ(glow, 0.75f);
    EXPECT_EQ(tree.tweens().running_count(), 0u);
}

TEST(Tween, VectorsAndQuaternions) {
    Tweens tweens;
    glm::vec3 p(0.0f);
    // GLM's constructor takes w first, so this is the identity rotation.
    glm::quat q(1, 0, 0, 0);
    const glm::quat turned = glm::angleAxis(std::numbers::pi_v<float> / 2, glm::vec3(0, 1, 0));
    std::vector<glm::vec2> seen;
    Tween& t = tweens.create();
    t.parallel([&](TweenBuilder& g) {
        g.property(&p, glm::vec3(2, 4, -6), 1.0);
        g.property(&q, turned, 1.0);
        g.method([&](glm::vec2 v) { seen.push_back(v); }, glm::vec2(0), glm::vec2(10, 20), 1.0);
    });
    tweens.advance(0.5);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    // Halfway to 90 degrees is 45. An unnormalised mix of components would have w near 0.854,
    // which reads as about 63 degrees.
    EXPECT_NEAR(glm::angle(q), std::numbers::pi_v<float> / 4, 1e-5f) << "slerp, not a straight mix";
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0].y, 10.0f);
}

TEST(Tween, TweenMadeByATweenCallbackStartsNextFrame) {
    Tweens tweens;
    float v = 0.0f;
    // The callback takes no time, so 0.5 is left when the new tween is created. None of it may
    // reach that tween, whose time starts with the next advance.
    tweens.create().callback([&] { tweens.create().property(&v, 0.0f, 1.0f, 1.0); });
    tweens.advance(0.5);
    EXPECT_FLOAT_EQ(v, 0.0f);
    tweens.advance(0.5);
    EXPECT_FLOAT_EQ(v, 0.5f);
}

}  // namespace
}  // namespace fellnest
