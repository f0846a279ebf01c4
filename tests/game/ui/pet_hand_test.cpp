// The petting hand: its looks made private and see-through, its turn on a surface from the
// normal and the stroke (with every fallback, never NaN), placing, gliding, the fade's timing, the
// fingers' curl and wiggle, prewarming, and reading the model. A small hand of boxes stands in
// for the model where the numbers are what matters; the generated model is read once to check
// that the hand finds its fingers and their joints.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/render/camera_3d.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/shader_material.h"
#include "game/ui/pet_hand.h"
#include "support/temp_dir.h"

namespace fellnest {
namespace {

// One step of this length covers 18/60 = 0.3 of the way still to go for place, turn and curl, and
// 10/60 = 1/6 for the fade. The numbers expected of single frames below rest on these two
// fractions.
constexpr double FRAME = 1.0 / 60.0;
// Long enough that every easing reaches its target in one frame (18 per second x 0.1 > 1).
constexpr double SETTLE = 0.1;
constexpr glm::vec3 X{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 UP{0.0f, 1.0f, 0.0f};

// The finger's rest turns about a slanted axis, so rest times curl and curl times rest give
// different rotations and the curl test can tell them apart. The phalanx rest shares the curl's x
// axis, where the angles simply add, so there it only shows that the rest is kept.
const glm::quat FINGER_REST = glm::angleAxis(0.3f, glm::normalize(glm::vec3(0.2f, 1.0f, 0.1f)));
const glm::quat PHALANX_REST = glm::angleAxis(-0.1f, X);

// A palm, three fingers of three joints added out of name order, and a piece without a look.
struct SmallHand {
    // Kept as a member so that a test can still look at the model's own material after the scene
    // has been moved into a hand.
    std::shared_ptr<StandardMaterial> skin = std::make_shared<StandardMaterial>("Skin");
    std::unique_ptr<Node> scene = std::make_unique<Node>("Scene");

    // Builds eleven mesh instances: the palm, three chains of three joints, and the bare piece.
    // Ten of them share one mesh and one skin, so a hand that changed the shared material instead
    // of a copy would be caught.
    SmallHand() {
        auto box = std::make_shared<Mesh>(make_box(glm::vec3(0.02f)), skin);
        Node& hand = scene->add("Hand");
        hand.add<MeshInstance>("Palm", box);
        // The order 2, 0, 1 matters: a hand that listed its fingers as it met them would fail the
        // name check, and the wiggle, whose phase goes by index, would run across the fingers out
        // of order.
        for (const char* name : {"Finger2", "Finger0", "Finger1"}) {
            auto& finger = hand.add<MeshInstance>(name, box);
            finger.set_rotation(FINGER_REST);
            auto& middle = finger.add<MeshInstance>("Phalanx2", box);
            middle.set_rotation(PHALANX_REST);
            middle.add<MeshInstance>("Phalanx3", box).set_rotation(PHALANX_REST);
        }
        // A surface with a null material must be dressed as well; it is the eleventh entry in the
        // material count.
        hand.add<MeshInstance>("Bare", std::make_shared<Mesh>(make_box(glm::vec3(0.01f)), nullptr));
    }
};

// Moves the scene out of a temporary, so the caller gets no handle on the skin. A test that needs
// to compare against the skin builds its own SmallHand.
std::unique_ptr<PetHand> small_hand() { return std::make_unique<PetHand>(std::move(SmallHand().scene)); }

// Time passes for a hand only through step(), so a test decides exactly how many easings have
// happened. With dt = SETTLE a single step is enough to reach the targets.
void run(PetHand& hand, int frames, double dt = FRAME) {
    for (int i = 0; i < frames; ++i) hand.step(dt);
}

// Local -z is forward, matching surface_basis, whose third column is the backward axis.
glm::vec3 forward_of(const glm::quat& q) { return q * glm::vec3(0.0f, 0.0f, -1.0f); }
glm::vec3 up_of(const glm::quat& q) { return q * UP; }

// Compares each component by absolute difference. A NaN component fails too, because no difference
// with NaN is within the tolerance.
void expect_near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The angle of the turn from a to b, in radians: the dot of two unit quaternions is the cosine of
// half of it, so turns 0.2 apart give cos 0.1 and come back as 0.2. The absolute value is needed
// because q and -q are the same turn, and the cap at 1 keeps rounding from pushing acos out of its
// range. Near zero one float step below 1 already reads as about 0.0007, hence the 1e-3 tolerances
// on angles.
float angle_between(const glm::quat& a, const glm::quat& b) {
    return 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b)))));
}

// ---- Building ---------------------------------------------------------------------------------

TEST(PetHand, EverySurfaceShowsAPrivateBlendedLookBehindADepthPass) {
    SmallHand model;
    const std::shared_ptr<StandardMaterial> skin = model.skin;
    PetHand hand(std::move(model.scene));
    EXPECT_FALSE(hand.visible());
    const Node* scene = hand.get_node(PetHand::MODEL_NODE);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->scale(), glm::vec3(PetHand::HAND_SCALE));

    // Palm, nine finger parts, the bare piece.
    ASSERT_EQ(hand.materials().size(), 11u);
    // Gathers the meshes from the scene tree itself, not from the hand's own lists, so a part the
    // hand missed would show up here. The explicit stack reaches the nested phalanges; the order
    // it yields does not matter, as each mesh is checked alone.
    std::vector<const MeshInstance*> meshes;
    for (const auto& part : scene->get_node("Hand")->children()) {
        std::vector<const Node*> stack = {part.get()};
        while (!stack.empty()) {
            const Node* n = stack.back();
            stack.pop_back();
            if (const auto* mi = dynamic_cast<const MeshInstance*>(n)) meshes.push_back(mi);
            for (const auto& c : n->children()) stack.push_back(c.get());
        }
    }
    ASSERT_EQ(meshes.size(), 11u);
    for (const MeshInstance* mi : meshes) {
        // The active material is the depth pass and the visible skin hangs behind it as its next
        // pass. Drawing depth first is what leaves only the nearest skin to be blended where parts
        // overlap.
        const auto* depth = dynamic_cast<const ShaderMaterial*>(mi->active_material(0).get());
        ASSERT_NE(depth, nullptr) << mi->name();
        EXPECT_EQ(depth->shader, PetHand::DEPTH_SHADER);
        EXPECT_TRUE(depth->transparent);
        EXPECT_TRUE(depth->depth_write);
        const auto* look = dynamic_cast<const StandardMaterial*>(depth->next_pass().get());
        ASSERT_NE(look, nullptr) << mi->name();
        EXPECT_NE(look, skin.get()) << mi->name() << " shares the model's look";
        EXPECT_EQ(look->transparency, Transparency::AlphaBlend);
        EXPECT_FLOAT_EQ(look->rim, PetHand::RIM);
        EXPECT_FLOAT_EQ(look->rim_tint, PetHand::RIM_TINT);
        // After the scene's other see-through surfaces, the hand's depth before its skin.
        EXPECT_GT(depth->render_priority, 0);
        EXPECT_GT(look->render_priority, depth->render_priority);
        EXPECT_EQ(mi->cast_shadow(), CastShadow::Off);
        // The look on the mesh has to be the very object that materials() lists, because the
        // fading tests read the alpha through that list and would otherwise pass while the drawn
        // surface stayed as it was.
        const bool is_ours = std::any_of(hand.materials().begin(), hand.materials().end(),
                                         [&](const auto& m) { return m.get() == look; });
        EXPECT_TRUE(is_ours) << mi->name();
    }
    // The model's own look is left as it was.
    EXPECT_EQ(skin->transparency, Transparency::None);
    EXPECT_FLOAT_EQ(skin->rim, 0.0f);
    EXPECT_FLOAT_EQ(skin->albedo.a, 1.0f);

    std::vector<std::string> fingers;
    for (const MeshInstance* f : hand.fingers()) fingers.push_back(f->name());
    // Sorted by name although the model added them as 2, 0, 1.
    EXPECT_EQ(fingers, (std::vector<std::string>{"Finger0", "Finger1", "Finger2"}));
}

// ---- The turn on a surface -------------------------------------------------------------------

struct BasisCase {
    const char* what;
    glm::vec3 normal;
    glm::vec3 direction;
    std::vector<glm::vec3> fallbacks;
    glm::vec3 up;
    std::optional<glm::vec3> forward;  // none: any direction across the normal will do
};

TEST(PetHand, SurfaceBasisFollowsTheNormalAndTheStrokeAndNeverGivesNaN) {
    const float nan = std::nanf("");
    const glm::vec3 tilted = glm::normalize(glm::vec3(0.0f, 1.0f, 1.0f));
    // The heading is what remains of the stroke once its part along the normal is taken off: (1,
    // 5, 0) on a level surface loses (0, 5, 0) and leaves (1, 0, 0). When too little remains, the
    // fallbacks go through the same test in turn, so on a +z surface (0, 0, -1) is passed over and
    // (1, 0, 0.3) gives (1, 0, 0).
    const std::vector<BasisCase> cases = {
        {"level, stroke forward", UP, {0, 0, -1}, {}, UP, glm::vec3(0, 0, -1)},
        {"level, stroke to the right", UP, {2, 0, 0}, {}, UP, glm::vec3(1, 0, 0)},
        {"the stroke's part along the normal is dropped", UP, {1, 5, 0}, {}, UP, glm::vec3(1, 0, 0)},
        {"a normal of any length", {0, 2, 2}, {1, 0, 0}, {}, tilted, glm::vec3(1, 0, 0)},
        {"a stroke along the normal takes the first fallback", {0, 3, 0}, {0, -2, 0}, {{0, 0, -1}}, UP,
         glm::vec3(0, 0, -1)},
        {"a zero stroke takes the first fallback", UP, {0, 0, 0}, {{1, 0, 0}, {0, 0, 1}}, UP, glm::vec3(1, 0, 0)},
        {"a fallback along the normal is passed over", UP, {0, 0, 0}, {{0, 1, 0}, {0, 0, 1}}, UP, glm::vec3(0, 0, 1)},
        {"a stroke shorter than the least heading", UP, {0.0004f, 0, 0}, {{0, 0, 1}}, UP, glm::vec3(0, 0, 1)},
        {"facing +z with a zero stroke: the camera's right", {0, 0, 1}, {0, 0, 0}, {{0, 0, -1}, {1, 0, 0.3f}},
         {0, 0, 1}, glm::vec3(1, 0, 0)},
        {"no fallback with a heading left", {0, 0, 1}, {0, 0, 0}, {{0, 0, -1}}, {0, 0, 1}, std::nullopt},
        {"a zero normal counts as straight up", {0, 0, 0}, {0, 0, -1}, {}, UP, glm::vec3(0, 0, -1)},
        {"a NaN normal counts as straight up", {nan, 0, 0}, {0, 0, -1}, {}, UP, glm::vec3(0, 0, -1)},
        {"a NaN stroke takes the fallback", UP, {nan, nan, nan}, {{0, 0, -1}}, UP, glm::vec3(0, 0, -1)},
        {"a NaN fallback is passed over", UP, {0, 0, 0}, {{nan, 0, 0}, {1, 0, 0}}, UP, glm::vec3(1, 0, 0)},
    };
    for (const BasisCase& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::mat3 b = PetHand::surface_basis(c.normal, c.direction, c.fallbacks);
        // Indexing a glm matrix gives columns: 0 is right, 1 is up, 2 is backward. The finite
        // check is fatal, so a NaN stops the test here and does not set off a string of failures
        // further down.
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) ASSERT_TRUE(std::isfinite(b[i][j]));
            EXPECT_NEAR(glm::length(b[i]), 1.0f, 1e-5f);
        }
        EXPECT_NEAR(glm::dot(b[0], b[1]), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(b[1], b[2]), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(b[0], b[2]), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::determinant(b), 1.0f, 1e-5f);  // right-handed: a turn, not a mirror
        expect_near(b[1], c.up);
        // The right axis is the forward crossed with up.
        expect_near(b[0], glm::cross(-b[2], b[1]));
        // Rows without an expected forward are still held to the unit, right-angle and handedness
        // checks above.
        if (c.forward) expect_near(-b[2], *c.forward);
    }
}

TEST(PetHand, AStrokeAlongTheNormalKeepsTheHandsHeadingWhileItShows) {
    auto hand = small_hand();
    hand->show_at({0, 0.3f, 0}, UP, {1, 0, 0}, true);
    // One settling step brings the hand fully to its target, so its heading is (1, 0, 0) by any
    // measure before the strokes without a heading arrive.
    run(*hand, 1, SETTLE);
    // Straight down into a level surface leaves nothing across it. The world's forward would give
    // (0, 0, -1), so the expected (1, 0, 0) can only come from the hand's present heading.
    hand->show_at({0, 0.3f, 0}, UP, {0, -1, 0}, true);
    expect_near(forward_of(hand->target_rotation()), {1, 0, 0});
    hand->show_at({0, 0.3f, 0}, UP, {0, 0, 0}, true);
    expect_near(forward_of(hand->target_rotation()), {1, 0, 0});

    // A hand out of sight has no heading to keep: the world's forward.
    auto fresh = small_hand();
    fresh->show_at({0, 0.3f, 0}, UP, {0, 2, 0}, true);
    expect_near(forward_of(fresh->target_rotation()), {0, 0, -1});
}

TEST(PetHand, OnASurfaceFacingForwardAZeroStrokeTakesTheCamerasRight) {
    Camera3D camera;
    camera.set_euler(0.6f, -0.3f);
    auto hand = small_hand();
    hand->set_camera(&camera);
    hand->show_at({0, 0.3f, 0}, {0, 0, 1}, {0, 0, 0}, false);
    const glm::vec3 right = camera.right();
    // The normal is +z, so taking off the part along it just zeroes z, and the rest must be
    // brought back to length one. The world's forward lies along this normal and can't serve as a
    // heading, which is why the camera is asked.
    const glm::vec3 expected = glm::normalize(glm::vec3(right.x, right.y, 0.0f));
    expect_near(forward_of(hand->target_rotation()), expected);
    expect_near(up_of(hand->target_rotation()), {0, 0, 1});

    // Without a camera the hand still finds a heading across the normal.
    auto blind = small_hand();
    // With no camera, no stroke and the world's forward along the normal, which heading comes out
    // is left open; it only has to be finite, of length one and across the normal.
    blind->show_at({0, 0.3f, 0}, {0, 0, -1}, {0, 0, 0}, false);
    const glm::vec3 f = forward_of(blind->target_rotation());
    ASSERT_TRUE(std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.z));
    EXPECT_NEAR(f.z, 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(f), 1.0f, 1e-5f);
}

// ---- Placing and gliding ---------------------------------------------------------------------

TEST(PetHand, AppearsAtTheGapOverTheSurfaceAndGlidesAfterTheStroke) {
    auto hand = small_hand();
    const glm::vec3 point{0.4f, 0.28f, -1.0f};
    const glm::vec3 normal = glm::normalize(glm::vec3(0.3f, 1.0f, 0.0f));
    // The normal goes in at twice its length, yet the gap expected below is a single HOVER_GAP
    // along the unit normal: its length must not stretch the distance.
    hand->show_at(point, normal * 2.0f, {0, 0, -1}, false);
    EXPECT_TRUE(hand->visible());
    EXPECT_TRUE(hand->shown());
    // Out of sight, it jumps there.
    expect_near(hand->target_position(), point + normal * PetHand::HOVER_GAP);
    expect_near(hand->hand_position(), hand->target_position());
    // The node's transform has to be written by show_at itself on a jump, as no step has run yet.
    expect_near(glm::vec3(hand->global_transform()[3]), hand->target_position());

    // In sight, it glides: each frame 18 x the frame time of the way (and of the turn).
    const glm::vec3 before = hand->hand_position();
    const glm::quat turn_before = hand->hand_rotation();
    const glm::vec3 next{0.5f, 0.28f, -1.0f};
    hand->show_at(next, UP, {1, 0, 0}, true);
    // While the hand is in sight, show_at sets only the target; the hand itself moves in step().
    expect_near(hand->hand_position(), before);
    const glm::vec3 goal = next + UP * PetHand::PRESS_GAP;
    expect_near(hand->target_position(), goal);
    const float angle = angle_between(turn_before, hand->target_rotation());
    run(*hand, 1);
    // 18/60 = 0.3, so one frame covers three tenths of the way and leaves seven tenths of the
    // angle.
    const float k = float(FRAME) * PetHand::FOLLOW_SPEED;
    expect_near(hand->hand_position(), before + (goal - before) * k);
    EXPECT_NEAR(angle_between(hand->hand_rotation(), hand->target_rotation()), angle * (1.0f - k), 1e-3f);
    expect_near(glm::vec3(hand->global_transform()[3]), hand->hand_position());

    // Points that are not finite change nothing.
    hand->show_at({std::nanf(""), 0, 0}, UP, {1, 0, 0}, true);
    expect_near(hand->target_position(), goal);
}

TEST(PetHand, ReleasingLiftsTheHandToTheHoverGapAndDimsIt) {
    auto hand = small_hand();
    const glm::vec3 point{0, 0.3f, 0};
    hand->show_at(point, UP, {0, 0, -1}, true);
    // After 60 frames (5/6)^60, about 0.00002, of the fade is left and far less of the glide, so
    // both lie well within the tolerances.
    run(*hand, 60);
    EXPECT_NEAR(hand->opacity(), PetHand::OPACITY_PRESSING, 1e-3f);
    EXPECT_NEAR(hand->hand_position().y, 0.3f + PetHand::PRESS_GAP, 1e-4f);

    hand->show_at(point, UP, {0, 0, -1}, false);
    run(*hand, 60);
    EXPECT_NEAR(hand->opacity(), PetHand::OPACITY_HOVERING, 1e-3f);
    EXPECT_NEAR(hand->hand_position().y, 0.3f + PetHand::HOVER_GAP, 1e-4f);
    // The opacity reaches the screen as the alpha of each material, so all of them must carry the
    // same value as the hand.
    for (const auto& m : hand->materials()) EXPECT_FLOAT_EQ(m->albedo.a, hand->opacity());
}

// ---- Fading ------------------------------------------------------------------------------------

TEST(PetHand, FadesInAtTenPerSecondAndOutUntilItIsGone) {
    auto hand = small_hand();
    hand->show_at({0, 0.3f, 0}, UP, {0, 0, -1}, false);
    EXPECT_FLOAT_EQ(hand->opacity(), 0.0f);
    run(*hand, 1);
    // 0.75 x 1/6 = 0.125 after the first frame.
    EXPECT_NEAR(hand->opacity(), PetHand::OPACITY_HOVERING * float(FRAME) * PetHand::FADE_SPEED, 1e-6f);
    // A tenth of a second: 1 - (5/6)^6 of the way, two thirds.
    run(*hand, 5);
    EXPECT_NEAR(hand->opacity(), 0.75f * (1.0f - std::pow(5.0f / 6.0f, 6.0f)), 1e-5f);
    run(*hand, 60);
    EXPECT_NEAR(hand->opacity(), 0.75f, 1e-4f);

    // From 0.75 at 60 frames a second it takes 20 frames to fall below 0.02.
    hand->hide_hand();
    EXPECT_FALSE(hand->shown());
    // 0.75 x (5/6)^19 is about 0.0235, still above 0.02; the twentieth frame brings it to about
    // 0.0196 and hides the hand. A change to the fade speed or to either opacity shifts this
    // count.
    run(*hand, 19);
    EXPECT_TRUE(hand->visible());
    EXPECT_GT(hand->opacity(), PetHand::OPACITY_GONE);
    run(*hand, 1);
    EXPECT_FALSE(hand->visible());
    EXPECT_LT(hand->opacity(), PetHand::OPACITY_GONE);
    // Once gone the hand stands still: nothing is eased or written any more.
    const float gone = hand->opacity();
    const float written = hand->materials()[0]->albedo.a;
    run(*hand, 10);
    // Had the easing gone on, ten more frames would have brought the opacity from about 0.0196
    // down to 0.003.
    EXPECT_FLOAT_EQ(hand->opacity(), gone);
    EXPECT_FLOAT_EQ(hand->materials()[0]->albedo.a, written);

    // Shown again it jumps to its new place, out of sight as it was.
    hand->show_at({1, 0.3f, 0}, UP, {0, 0, -1}, false);
    expect_near(hand->hand_position(), {1, 0.3f + PetHand::HOVER_GAP, 0});
}

TEST(PetHand, ShownAgainWhileFadingItGlidesFromWhereItIs) {
    auto hand = small_hand();
    hand->show_at({0, 0.3f, 0}, UP, {0, 0, -1}, true);
    run(*hand, 60);
    hand->hide_hand();
    // Five frames leave (5/6)^5, about 0.4, of the opacity. The hand is no longer shown but is
    // still visible, and it is visibility that decides between gliding and jumping.
    run(*hand, 5);
    ASSERT_TRUE(hand->visible());
    const float faded = hand->opacity();
    const glm::vec3 here = hand->hand_position();
    hand->show_at({0.3f, 0.3f, 0}, UP, {0, 0, -1}, true);
    expect_near(hand->hand_position(), here);
    run(*hand, 1);
    EXPECT_GT(hand->opacity(), faded);
    EXPECT_GT(hand->hand_position().x, here.x);
    // One frame covers 0.3 of the 0.3 to go, which is 0.09; a jump would land at 0.3, well beyond
    // this bound of 0.15.
    EXPECT_LT(hand->hand_position().x, 0.3f * 0.5f);
}

// ---- Fingers -----------------------------------------------------------------------------------

TEST(PetHand, FingersCurlAtEveryJointMoreWhenPressing) {
    auto hand = small_hand();
    hand->show_at({0, 0.3f, 0}, UP, {0, 0, -1}, true);
    run(*hand, 1);
    // Eased from straight by 18 x the frame time.
    EXPECT_NEAR(hand->finger_curl(0), PetHand::CURL_PRESSING * float(FRAME) * PetHand::FOLLOW_SPEED, 1e-6f);

    // Pressing comes first, so the hovering pass also checks that the fingers open again from a
    // tighter curl. No motion is set in this test, so the curl holds no wiggle.
    for (const bool pressing : {true, false}) {
        SCOPED_TRACE(pressing ? "pressing" : "hovering");
        hand->show_at({0, 0.3f, 0}, UP, {0, 0, -1}, pressing);
        run(*hand, 1, SETTLE);
        const float c = pressing ? PetHand::CURL_PRESSING : PetHand::CURL_HOVERING;
        ASSERT_EQ(hand->fingers().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const MeshInstance& finger = *hand->fingers()[i];
            EXPECT_NEAR(hand->finger_curl(i), c, 1e-6f);
            // Bent towards the palm: a turn about the finger's own x by -c after its rest.
            EXPECT_LT(angle_between(finger.rotation(), FINGER_REST * glm::angleAxis(-c, X)), 1e-3f);
            const auto& middle = dynamic_cast<const MeshInstance&>(*finger.get_node("Phalanx2"));
            const auto& tip = dynamic_cast<const MeshInstance&>(*finger.get_node("Phalanx2/Phalanx3"));
            // Each outer joint turns in its parent's frame by its own share of the finger's curl,
            // so the bends add up along the finger. The sign is the same as at the root, towards
            // the palm.
            EXPECT_LT(angle_between(middle.rotation(), PHALANX_REST * glm::angleAxis(-c * PetHand::PHALANX_CURL[0], X)),
                      1e-3f);
            EXPECT_LT(angle_between(tip.rotation(), PHALANX_REST * glm::angleAxis(-c * PetHand::PHALANX_CURL[1], X)), 1e-3f);
        }
    }
}

TEST(PetHand, FingersWiggleOneAfterAnotherWithTheStroke) {
    auto hand = small_hand();
    hand->show_at({0, 0.3f, 0}, UP, {0, 0, -1}, true);
    hand->set_motion(1.0f);
    run(*hand, 3, SETTLE);
    // The wiggle's clock is the sum of the step times, 0.3 s here. At 9 radians a second and 0.7
    // between neighbours the phases are 2.7, 3.4 and 4.1, so finger 0 curls a little more than the
    // pressing curl while the other two curl less.
    const float t = 3.0f * float(SETTLE);
    for (std::size_t i = 0; i < 3; ++i) {
        const float expected = PetHand::CURL_PRESSING +
                               std::sin(t * PetHand::WIGGLE_RATE + PetHand::WIGGLE_SPREAD * float(i)) * PetHand::WIGGLE_CURL;
        EXPECT_NEAR(hand->finger_curl(i), expected, 1e-4f) << "finger " << i;
    }
    // Half the motion, half the wiggle.
    hand->set_motion(0.5f);
    // The clock runs on to 0.4 s when the motion changes, giving finger 1 a phase of 3.6 + 0.7 =
    // 4.3. Only the size of the swing is halved, not its speed.
    run(*hand, 1, SETTLE);
    const float t2 = 4.0f * float(SETTLE);
    EXPECT_NEAR(hand->finger_curl(1),
                PetHand::CURL_PRESSING + std::sin(t2 * 9.0f + 0.7f) * PetHand::WIGGLE_CURL * 0.5f, 1e-4f);
}

TEST(PetHand, MotionIsHeldWithinZeroAndOne) {
    auto hand = small_hand();
    // Pairs of the motion given and the wiggle expected. NaN has a row of its own because a plain
    // clamp lets it through: both comparisons with it are false.
    const float cases[][2] = {{-1.0f, 0.0f}, {0.4f, 0.4f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& c : cases) {
        hand->set_motion(c[0]);
        EXPECT_FLOAT_EQ(hand->wiggle(), c[1]) << c[0];
    }
}

// ---- Prewarming --------------------------------------------------------------------------------

TEST(PetHand, PrewarmShowsItFaintlyBeforeTheCameraForTwoFrames) {
    Camera3D camera;
    camera.look_at_from_position({1, 1.5f, 2}, {0, 0.3f, 0});
    auto hand = small_hand();
    hand->prewarm(camera);
    EXPECT_TRUE(hand->visible());
    // The faint opacity is set at once, without the fade, and is already in the materials before
    // the first step.
    EXPECT_FLOAT_EQ(hand->opacity(), PetHand::PREWARM_OPACITY);
    for (const auto& m : hand->materials()) EXPECT_FLOAT_EQ(m->albedo.a, PetHand::PREWARM_OPACITY);
    expect_near(hand->hand_position(), glm::vec3(camera.pose()[3]) + camera.forward() * PetHand::PREWARM_DISTANCE);
    run(*hand, 1);
    EXPECT_TRUE(hand->visible());
    run(*hand, 1);
    EXPECT_FALSE(hand->visible());
    // Prewarming makes the hand visible without counting as a show, so shown() is false once it
    // has run out.
    EXPECT_FALSE(hand->shown());

    // Shown in between, it stays, and starts at its place rather than before the camera.
    auto shown = small_hand();
    shown->prewarm(camera);
    run(*shown, 1);
    // The hand is visible at this point, yet it must jump and not glide: its place before the
    // camera is no place on a surface to start from.
    shown->show_at({0, 0.3f, 0}, UP, {0, 0, -1}, true);
    expect_near(shown->hand_position(), {0, 0.3f + PetHand::PRESS_GAP, 0});
    // With the step above this makes three, past the two after which a prewarm hides the hand, so
    // it is seen that the show cancelled the hiding.
    run(*shown, 2);
    EXPECT_TRUE(shown->visible());
    EXPECT_GT(shown->opacity(), PetHand::PREWARM_OPACITY);
}

// ---- The model --------------------------------------------------------------------------------

TEST(PetHand, WithoutAModelTheHandKeepsItsStateAndShowsNothing) {
    // A null model is accepted, and the calls below must work without a scene, fingers or
    // materials to write to.
    PetHand hand(nullptr);
    Camera3D camera;
    hand.prewarm(camera);
    run(hand, 2);
    hand.show_at({0, 0.3f, 0}, UP, {0, 0, -1}, true);
    hand.set_motion(1.0f);
    run(hand, 30);
    EXPECT_TRUE(hand.fingers().empty());
    EXPECT_TRUE(hand.materials().empty());
    EXPECT_EQ(hand.child_count(), 0u);
    // The fade eases on without a model: after 30 frames only (5/6)^30, about 0.004, of the way is
    // left.
    EXPECT_GT(hand.opacity(), 0.9f);
}

TEST(PetHand, AMissingOrBrokenModelIsLoggedAndGivesNone) {
    testing::TempDir dir;
    RealFileSystem files;
    std::vector<std::pair<LogLevel, std::string>> lines;
    // Records the level and a copy of the text of each line. The copy is needed because a
    // string_view owns nothing and may not outlast the call.
    const Log log([&](LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
    // A file that is not there gives null and exactly one line, a warning; one that is there but
    // can't be read as a model ends in an error.
    EXPECT_EQ(PetHand::load_model(files, dir.path(), log), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, LogLevel::Warning);

    std::filesystem::create_directories((dir.path() / PetHand::HAND_SCENE).parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the model is loaded.
    std::ofstream(dir.path() / PetHand::HAND_SCENE) << "not a model";
    lines.clear();
    EXPECT_EQ(PetHand::load_model(files, dir.path(), log), nullptr);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().first, LogLevel::Error);
}

TEST(PetHand, FindsTheGeneratedHandsFingersAndTheirJoints) {
    RealFileSystem files;
    // Whatever is logged fails the test, so the generated model has to load without so much as a
    // warning.
    const Log log([](LogLevel level, std::string_view text) { ADD_FAILURE() << log_line(level, text); });
    auto model = PetHand::load_model(files, FELLNEST_TEST_RES_DIR, log);
    ASSERT_NE(model, nullptr);
    PetHand hand(std::move(model));
    std::vector<std::string> fingers;
    for (const MeshInstance* f : hand.fingers()) fingers.push_back(f->name());
    EXPECT_EQ(fingers, (std::vector<std::string>{"Finger0Thumb", "Finger1Index", "Finger2Middle", "Finger3Ring",
                                                 "Finger4Little"}));
    // Every part of the hand is dressed, and every outer joint bends with its finger.
    EXPECT_EQ(hand.materials().size(), 15u);
    hand.show_at({0, 0.3f, 0}, UP, {0, 0, -1}, true);
    const MeshInstance& tip = dynamic_cast<const MeshInstance&>(*hand.fingers()[2]->get_node("Phalanx2/Phalanx3"));
    // Read after show_at but before the first step: the joints bend only in step(), so this is
    // still the model's own rest.
    const glm::quat rest = tip.rotation();
    run(hand, 1, SETTLE);
    // Only the size of the bend is compared, since the rest comes from the model and is not known
    // here. With no motion set, the bend is the pressing curl times the outermost joint's share.
    EXPECT_NEAR(angle_between(tip.rotation(), rest), PetHand::CURL_PRESSING * PetHand::PHALANX_CURL[1], 1e-3f);
}

}  // namespace
}  // namespace fellnest
