// The scene renderer on a real offscreen context: coarse truths read back from the picture.
// (The GL fixture has a Mesh of its own for raw vertex buffers; fellnest::Mesh is spelt out.)
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"
#include "engine/render/image.h"
#include "engine/render/light_3d.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/shader_material.h"
#include "gl/renderer_fixture.h"

namespace fellnest::test {
namespace {

// Draws small scenes into a 64 by 64 picture and checks single pixels or whole pictures against
// what light, shadow, colour, occlusion, quality settings and materials should make of them. The
// fixture sets up a root with one camera and one dark environment; a test adds meshes and lights,
// draw() renders the root and returns the bytes, and at_world() finds the pixel of a world point
// through the same camera. So the camera must still stand where it stood for the drawing when a
// picture is read. Many tests draw twice and compare, the first picture being the measure for the
// second.
constexpr int SIZE = 64;

// Unshaded unless asked otherwise, so the paint can be expected in the picture as it is; tests
// about light pass false.
std::shared_ptr<StandardMaterial> flat(glm::vec4 color, bool unshaded = true) {
    auto m = std::make_shared<StandardMaterial>("Flat");
    m->albedo = color;
    m->unshaded = unshaded;
    return m;
}

struct Rgba {
    int r, g, b, a;
    // Channels are 0..255 and the weights add up to 1, so the result is on the 0..255 scale too: a
    // grey of 100 gives 100.
    float luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

Rgba rgba_at(const std::vector<std::uint8_t>& px, int width, int x, int y) {
    // Four bytes per pixel, row after row: in a picture 64 wide, pixel (32, 32) starts at byte (32
    // * 64 + 32) * 4 = 8320. Nothing is checked here, so x and y must lie inside the picture.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

// Within `tolerance` steps of the colour given in 0..1, per channel.
::testing::AssertionResult close_to(Rgba got, glm::vec4 want, int tolerance = 2) {
    // The wanted colour is brought to byte steps first: 0.8 becomes 204, and with the default
    // tolerance 202 to 206 pass. Alpha is compared like the other channels.
    const int w[4] = {static_cast<int>(std::lround(want.r * 255)), static_cast<int>(std::lround(want.g * 255)),
                      static_cast<int>(std::lround(want.b * 255)), static_cast<int>(std::lround(want.a * 255))};
    const int g[4] = {got.r, got.g, got.b, got.a};
    for (int c = 0; c < 4; ++c) {
        if (std::abs(g[c] - w[c]) > tolerance) {
            return ::testing::AssertionFailure() << "got " << got.r << "," << got.g << "," << got.b << ","
                                                 << got.a << " want " << w[0] << "," << w[1] << "," << w[2]
                                                 << "," << w[3];
        }
    }
    return ::testing::AssertionSuccess();
}

class SceneRendererTest : public RendererTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip or a fatal failure in the base only ends the base's own function, so it has to be
        // asked for here before anything uses the context.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(start_renderer(FELLNEST_RES_DIR, SIZE, SIZE));
        camera = &root.add<Camera3D>("Camera");
        camera->fov = 60.0f;
        // From 3 units away a 60 degree view spans 2 * 3 * tan(30°), about 3.46 units, so a unit
        // at the origin is about 18.5 pixels. The quads in the tests are sized by this.
        camera->look_at_from_position({0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 0.0f});
        env = &root.add<WorldEnvironment>("Environment").environment;
        // Black and without ambient light: what shows in a picture comes from what the test itself
        // added.
        env->background_color = {0.0f, 0.0f, 0.0f};
        env->ambient_energy = 0.0f;
    }

    // Each call makes a mesh of its own, but the material may be shared between calls. The
    // returned reference points into the tree, so a test can change the node between two drawings.
    MeshInstance& add(Node& parent, Geometry g, std::shared_ptr<Material> m, glm::vec3 at = {}) {
        auto& mi = parent.add<MeshInstance>("Mesh", std::make_shared<fellnest::Mesh>(std::move(g), std::move(m)));
        mi.set_position(at);
        return mi;
    }

    // The frame drawn into `target`, rows from the top.
    std::vector<std::uint8_t> draw(bool transparent = false) {
        // EXPECT rather than ASSERT, since ASSERT needs a function that returns nothing. After a
        // failure the test goes on with whatever px holds.
        EXPECT_TRUE(renderer->render_to(root, target, transparent));
        std::vector<std::uint8_t> px;
        EXPECT_TRUE(target.read_pixels(px));
        return px;
    }

    // The pixel a world point lands on.
    Rgba at_world(const std::vector<std::uint8_t>& px, glm::vec3 p) {
        const glm::vec2 s = camera->world_to_screen(p, {SIZE, SIZE});
        // Clamped because a point on the right or lower border lands on 64, one past the last
        // pixel. A point outside the view therefore reads the nearest border pixel instead of
        // failing.
        return rgba_at(px, SIZE, std::clamp(static_cast<int>(s.x), 0, SIZE - 1),
                       std::clamp(static_cast<int>(s.y), 0, SIZE - 1));
    }

    // A floor seen from above, lit only by what the test adds.
    void floor_from_above() {
        // Half a unit off the vertical, so that the view direction is not parallel to the y axis,
        // which would leave the camera's roll undefined.
        camera->look_at_from_position({0.0f, 5.0f, 0.5f}, {0.0f, 0.0f, 0.0f});
        add(root, make_plane({8.0f, 8.0f}), flat({0.8f, 0.8f, 0.8f, 1.0f}, false));
        // A little ambient light keeps shadowed floor from being plain black.
        env->ambient_energy = 0.1f;
    }

    // The tree owns the camera and the environment; the two pointers below are null until SetUp
    // and live as long as the root. Each test gets a fresh fixture, so nothing is carried over.
    Node root{"Root"};
    Camera3D* camera = nullptr;
    Environment* env = nullptr;
};

// ---- Light and shadow ------------------------------------------------------------------------

struct ShadowCase {
    const char* name;
    bool sun;  // else a lamp right above the caster
};

class ShadowTest : public SceneRendererTest, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(ShadowTest, FloorBesideACasterIsDarkWhereItsShadowFalls) {
    floor_from_above();
    // Both lights throw the shadow of a board one metre up towards -z, partly beyond the board
    // as the camera sees it; the spots compared lie at about the same distance from the lamp.
    const glm::vec3 shadow_at(0.0f, 0.0f, -1.1f);
    // Same depth as the shadowed spot but 2 units to the side, clear of the board, which reaches
    // only to x = 0.5.
    const glm::vec3 lit_at(2.0f, 0.0f, -1.1f);
    if (GetParam().sun) {
        auto& sun = root.add<DirectionalLight3D>("Sun");
        // Pitched 50 degrees down, the light moves 1 / tan(50°), about 0.84, towards -z while
        // falling one metre. The board's shadow, one metre deep, then covers about z = -1.34 to
        // -0.34, with -1.1 inside.
        sun.set_euler(0.0f, glm::radians(-50.0f));
        sun.energy = 2.0f;
        sun.shadow_enabled = true;
    } else {
        auto& lamp = root.add<OmniLight3D>("Lamp");
        // The line from here to the shadowed spot passes the board's height of 1 at z = -0.06,
        // well within its half width of 0.5. Moving lamp, board or spot means checking this again.
        lamp.set_position({0.0f, 2.5f, 1.5f});
        lamp.range = 8.0f;
        lamp.energy = 3.0f;
        lamp.shadow_enabled = true;
    }
    // First a stand-in that only throws its shadow.
    MeshInstance& caster = add(root, make_box({1.0f, 0.2f, 1.0f}), flat({1, 0, 0, 1}), {0.0f, 1.0f, 0.0f});
    caster.set_cast_shadow(CastShadow::ShadowsOnly);
    std::vector<std::uint8_t> px = draw();
    const Rgba shadowed = at_world(px, shadow_at);
    const Rgba lit = at_world(px, lit_at);
    // A ratio instead of fixed values, so that the strength of sun and lamp need not match: the
    // lit spot must be more than one and a half times as bright.
    EXPECT_LT(shadowed.luminance() * 1.5f, lit.luminance()) << GetParam().name;
    const Rgba top = at_world(px, {0.0f, 1.1f, 0.0f});
    // The floor's paint is equally red and green, while the board is pure red; any of it in the
    // picture would part the two channels.
    EXPECT_EQ(top.r, top.g) << "the red stand-in itself must not be drawn";

    // Drawn but throwing no shadow: the spot is lit like its surroundings.
    caster.set_cast_shadow(CastShadow::Off);
    px = draw();
    EXPECT_GT(at_world(px, {0.0f, 1.1f, 0.0f}).r, 200) << "drawn now";
    // Compared with the lit spot of the first picture, a tenth of slack allowing for the different
    // place.
    EXPECT_GT(at_world(px, shadow_at).luminance(), lit.luminance() * 0.9f);
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Lights, ShadowTest,
                         ::testing::Values(ShadowCase{"sun", true}, ShadowCase{"lamp", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneRendererTest, FaceTurnedToTheLightIsBrighterThanOneTurnedAway) {
    camera->look_at_from_position({2.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 0.0f});
    add(root, make_box({1.2f, 1.2f, 1.2f}), flat({0.8f, 0.8f, 0.8f, 1.0f}, false));
    auto& sun = root.add<DirectionalLight3D>("Sun");
    sun.set_position({1.0f, 3.0f, 0.0f});
    sun.look_at({0.0f, 0.0f, 0.0f});  // from above and from +x: the top is lit, the front is not
    // The front's normal is at a right angle to the sunlight, so ambient light is all it gets; the
    // top takes the sun at 3 / sqrt(10), about 0.95 of its strength.
    env->ambient_energy = 0.2f;
    const std::vector<std::uint8_t> px = draw();
    // The box is 1.2 wide, so 0.6 from its centre is the middle of a face.
    const Rgba top = at_world(px, {0.0f, 0.6f, 0.0f});
    const Rgba front = at_world(px, {0.0f, 0.0f, 0.6f});
    EXPECT_GT(top.luminance(), front.luminance() + 40.0f);
}

struct OffCase {
    const char* name;
    // A plain function pointer; the lambdas in the list below convert to it because they capture
    // nothing. The holder is passed along so that a case can act on the lamp's parent.
    void (*switch_off)(OmniLight3D& lamp, Node& holder);
};

class SwitchedOffLight : public SceneRendererTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(SwitchedOffLight, ChangesNothingInThePicture) {
    floor_from_above();
    auto& sun = root.add<DirectionalLight3D>("Sun");
    sun.set_euler(0.3f, glm::radians(-60.0f));
    sun.shadow_enabled = true;
    add(root, make_box({0.5f, 0.5f, 0.5f}), flat({0.6f, 0.5f, 0.4f, 1.0f}, false), {0.0f, 0.25f, 0.0f});
    // The measure for the end of the test: sun, shadow and box, before any lamp exists.
    const std::vector<std::uint8_t> before = draw();

    // An extra node between root and lamp lets the lamp be hidden through its parent while its own
    // settings stay as they are.
    Node& holder = root.add<Node>("Holder");
    auto& lamp = holder.add<OmniLight3D>("Lamp");
    lamp.set_position({0.5f, 1.0f, 0.5f});
    lamp.range = 5.0f;
    lamp.energy = 2.0f;
    lamp.shadow_enabled = true;
    // Without this a lamp that never showed would pass the real check below.
    ASSERT_NE(draw(), before) << "a lamp that shines must show";
    GetParam().switch_off(lamp, holder);
    // Byte for byte, with no tolerance: a switched-off lamp must leave neither light nor shadow,
    // though its shadow_enabled is still set.
    EXPECT_EQ(draw(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchedOffLight,
    ::testing::Values(OffCase{"energy_zero", [](OmniLight3D& l, Node&) { l.energy = 0.0f; }},
                      OffCase{"hidden", [](OmniLight3D& l, Node&) { l.set_visible(false); }},
                      OffCase{"parent_hidden", [](OmniLight3D&, Node& h) { h.set_visible(false); }},
                      OffCase{"range_zero", [](OmniLight3D& l, Node&) { l.range = 0.0f; }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Colour ------------------------------------------------------------------------------------

struct ColourCase {
    const char* name;
    ToneMapping tone;
    float exposure;
};

class ExactColour : public SceneRendererTest, public ::testing::WithParamInterface<ColourCase> {};

// Tone mapping and exposure are for lit surfaces. If paint or background went through them, the
// filmic curve or the exposure of 2.5 would shift the values by far more than the two steps
// allowed.
TEST_P(ExactColour, UnshadedSurfacesAndTheBackgroundKeepTheirColour) {
    env->tone_mapping = GetParam().tone;
    env->exposure = GetParam().exposure;
    env->background_color = {0.2f, 0.4f, 0.6f};
    const glm::vec4 paint{0.8f, 0.3f, 0.2f, 1.0f};
    add(root, make_quad({1.0f, 1.0f}), flat(paint));
    const std::vector<std::uint8_t> px = draw();
    EXPECT_TRUE(close_to(rgba_at(px, SIZE, SIZE / 2, SIZE / 2), paint));
    // The quad covers about 9 pixels to each side of the middle, so the corner shows background
    // alone.
    EXPECT_TRUE(close_to(rgba_at(px, SIZE, 1, 1), {0.2f, 0.4f, 0.6f, 1.0f}));
}

INSTANTIATE_TEST_SUITE_P(Curves, ExactColour,
                         ::testing::Values(ColourCase{"filmic", ToneMapping::Filmic, 1.0f},
                                           ColourCase{"filmic_bright", ToneMapping::Filmic, 2.5f},
                                           ColourCase{"linear", ToneMapping::Linear, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneRendererTest, BlendedPaneMixesWithWhatIsBehindItWhateverTheTreeOrder) {
    auto glass = flat({0.0f, 0.0f, 1.0f, 0.5f});
    glass->transparency = Transparency::AlphaBlend;
    // Drawn in tree order, the red quad would come after the pane and have nothing of its own
    // behind the blue; the blended surface has to wait for the opaque one.
    add(root, make_quad({1.0f, 1.0f}), glass, {0.0f, 0.0f, 0.5f});  // first in the tree, in front
    add(root, make_quad({2.0f, 2.0f}), flat({1.0f, 0.0f, 0.0f, 1.0f}));
    const Rgba mixed = rgba_at(draw(), SIZE, SIZE / 2, SIZE / 2);
    EXPECT_GT(mixed.r, 100);
    EXPECT_GT(mixed.b, 100);
    // The pane's alpha of 0.5 goes into the mix only; the finished pixel of an opaque picture
    // stays at full alpha.
    EXPECT_EQ(mixed.a, 255);
}

TEST_F(SceneRendererTest, TransparentTargetIsClearWhereNothingWasDrawnAlsoInItsPngFile) {
    // A colour that must not turn up: with a transparent target the background is left out.
    env->background_color = {0.3f, 0.6f, 0.9f};
    add(root, make_quad({0.5f, 0.5f}), flat({0.9f, 0.8f, 0.1f, 1.0f}));
    Image drawn;
    drawn.width = SIZE;
    drawn.height = SIZE;
    drawn.rgba = draw(true);
    // The shop's pictures travel through a file, so the file is what must stay transparent.
    const std::string path = ::testing::TempDir() + "transparent_target.png";
    std::string error;
    ASSERT_TRUE(write_png(drawn, path, error)) << error;
    Image read;
    ASSERT_TRUE(read_image(path, read, error)) << error;
    // Checked before any pixel is read, since the index below is worked out from this width.
    ASSERT_EQ(read.width, SIZE);
    const std::vector<std::uint8_t>& px = read.rgba;
    // Two opposite corners, both far outside the small quad in the middle.
    EXPECT_EQ(rgba_at(px, SIZE, 2, 2).a, 0);
    EXPECT_EQ(rgba_at(px, SIZE, SIZE - 3, SIZE - 3).a, 0);
    EXPECT_TRUE(close_to(rgba_at(px, SIZE, SIZE / 2, SIZE / 2), {0.9f, 0.8f, 0.1f, 1.0f}));
}

TEST_F(SceneRendererTest, RenderTargetPictureShowsOnAMesh) {
    // A second world of nothing but its background, drawn into an sRGB target.
    Node world("World");
    auto& cam = world.add<Camera3D>("Camera");
    (void)cam;
    world.add<WorldEnvironment>("Environment").environment.background_color = {0.1f, 0.7f, 0.3f};
    FramebufferDesc desc;
    desc.width = 16;
    desc.height = 16;
    // The target stores sRGB values, and sampling it turns them back to linear. The colour should
    // therefore survive the trip through the second picture.
    desc.color = {TextureFormat::Srgb8Alpha8};
    std::string error;
    GlFramebuffer picture = GlFramebuffer::create(*device, desc, error);
    ASSERT_TRUE(picture.valid()) << error;
    ASSERT_TRUE(renderer->render_to(world, picture));
    // From here on the name works like a texture path: the material below finds the picture by it.
    renderer->set_external_texture("targets/test", picture.color_texture(0));

    // White, so that the picture's colour is not tinted by the paint.
    auto screen = flat({1.0f, 1.0f, 1.0f, 1.0f});
    screen->albedo_texture = "targets/test";
    add(root, make_quad({1.0f, 1.0f}), screen);
    // One step more slack than usual, as the colour is rounded to bytes twice, in the small
    // picture and in the large one.
    EXPECT_TRUE(close_to(rgba_at(draw(), SIZE, SIZE / 2, SIZE / 2), {0.1f, 0.7f, 0.3f, 1.0f}, 3));
    // The name is withdrawn while the picture still exists; it is destroyed at the end of this
    // test, and the renderer must not be left with its texture.
    renderer->set_external_texture("targets/test", nullptr);
}

// ---- Ambient occlusion -------------------------------------------------------------------------

struct SeeThroughCase {
    const char* name;
    int msaa;
    bool look;  // a blended pane drawn after its depth, as the petting hand is; else the depth alone
};

class SeeThroughOcclusion : public SceneRendererTest, public ::testing::WithParamInterface<SeeThroughCase> {};

// Draws a floor with a block, then the same with a pane hovering above, and compares. A pane that
// writes depth could be taken for solid ground by the occlusion, darkening what lies around it or
// wiping out the darkening beneath. The two pictures must agree wherever the pane adds no colour.
TEST_P(SeeThroughOcclusion, PaneOverTheFloorNeitherCastsNorHidesOcclusion) {
    RenderQuality q;
    q.msaa = GetParam().msaa;
    renderer->set_quality(q);
    // Read back, because the comparison means nothing if the renderer settled on another sample
    // count than the case asks for.
    ASSERT_EQ(renderer->quality().msaa, GetParam().msaa);
    floor_from_above();
    // Nearer than floor_from_above() leaves it, so that the narrow dark strip at the block's foot
    // covers enough pixels.
    camera->look_at_from_position({0.0f, 2.5f, 0.3f}, {0.0f, 0.0f, 0.0f});
    env->ambient_color = {1.0f, 1.0f, 1.0f};
    // There is no lamp or sun in this scene, so the floor's brightness is ambient light and the
    // occlusion taken from it.
    env->ambient_energy = 0.35f;
    env->ssao_enabled = true;
    // A low block on the floor, whose foot occlusion darkens.
    add(root, make_box({0.4f, 0.3f, 0.4f}), flat({0.8f, 0.8f, 0.8f, 1.0f}, false), {-0.5f, 0.15f, 0.0f});
    // The block spans x from -0.7 to -0.3, which puts this spot 0.04 beside its wall; the open
    // spot is 0.65 away from it.
    const glm::vec3 foot(-0.26f, 0.0f, 0.0f);
    const glm::vec3 open(0.35f, 0.0f, 0.0f);
    const std::vector<std::uint8_t> bare = draw();
    ASSERT_LT(at_world(bare, foot).luminance(), at_world(bare, open).luminance() * 0.9f) << "no occlusion at all";

    // Above the block's foot and the open floor, well within the occlusion's reach of both.
    const glm::vec3 lo(-0.6f, 0.35f, -0.3f);
    // Both corners lie at y = 0.35, just 0.05 above the block's top.
    const glm::vec3 hi(0.5f, 0.35f, 0.3f);
    auto depth = std::make_shared<ShaderMaterial>("shaders/depth_prepass.glsl", "PaneDepth");
    // Counted among the see-through surfaces and yet writing depth, the combination this test is
    // about.
    depth->transparent = true;
    depth->depth_write = true;
    if (GetParam().look) {
        auto look = flat({0.0f, 0.0f, 1.0f, 0.5f});
        look->transparency = Transparency::AlphaBlend;
        // Higher than the depth pass, so the colour is drawn after the depth it belongs to.
        look->render_priority = 1;
        depth->set_next_pass(look);
    }
    // Size 1.1 by 0.6 around (-0.05, 0.35, 0), which are the corners above turned into extent and
    // middle.
    add(root, make_plane({hi.x - lo.x, hi.z - lo.z}), depth, (lo + hi) * 0.5f);
    const std::vector<std::uint8_t> px = draw();

    // The pane's rectangle on the screen, and two pixels around it.
    glm::vec2 s0(SIZE), s1(0.0f);
    for (const glm::vec3 c : {lo, hi, glm::vec3(lo.x, lo.y, hi.z), glm::vec3(hi.x, lo.y, lo.z)}) {
        const glm::vec2 s = camera->world_to_screen(c, {SIZE, SIZE});
        // The margin leaves out pixels the pane's edge covers only in part.
        s0 = glm::min(s0, s - 2.0f);
        s1 = glm::max(s1, s + 2.0f);
    }
    int changed = 0;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const bool under = x >= s0.x && x <= s1.x && y >= s0.y && y <= s1.y;
            // With a look the pane's own pixels are meant to change and are judged further down.
            // Without one nothing is left out, and all 4096 pixels must match.
            if (under && GetParam().look) continue;
            const Rgba was = rgba_at(bare, SIZE, x, y);
            const Rgba now = rgba_at(px, SIZE, x, y);
            // Two steps per channel are allowed for rounding.
            if (std::abs(was.r - now.r) > 2 || std::abs(was.g - now.g) > 2 || std::abs(was.b - now.b) > 2) {
                ++changed;
            }
        }
    }
    EXPECT_EQ(changed, 0) << "pixels the pane shows no colour on that it changed";
    if (GetParam().look) {
        // Under the pane its blue shows, over the block's foot still darker than over open floor.
        const Rgba foot_seen = at_world(px, foot);
        const Rgba open_seen = at_world(px, open);
        EXPECT_GT(open_seen.b, at_world(bare, open).b + 20);
        // The same ratio as in the bare picture: the pane's blue lies over both spots alike and
        // must not even them out.
        EXPECT_LT(foot_seen.luminance(), open_seen.luminance() * 0.9f);
    }
}

INSTANTIATE_TEST_SUITE_P(Panes, SeeThroughOcclusion,
                         ::testing::Values(SeeThroughCase{"depth_only", 0, false},
                                           SeeThroughCase{"pane", 0, true},
                                           SeeThroughCase{"depth_only_msaa", 4, false},
                                           SeeThroughCase{"pane_msaa", 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Quality -----------------------------------------------------------------------------------

TEST_F(SceneRendererTest, HalfRenderScaleStillFillsTheWindow) {
    RenderQuality q;
    // Half of 64: the scene is drawn at 32 by 32 and stretched. Copied without stretching it would
    // fill only a quarter of the window.
    q.scale = 0.5f;
    renderer->set_quality(q);
    const glm::vec4 paint{0.9f, 0.5f, 0.2f, 1.0f};
    // Wider than the 3.46 units in view, so every pixel should carry the paint.
    add(root, make_quad({8.0f, 8.0f}), flat(paint));
    // Renders to the window instead of the offscreen target, hence the reading back from the
    // screen.
    ASSERT_TRUE(renderer->render(root, {SIZE, SIZE}));
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(device->read_screen(SIZE, SIZE, px));
    // Steps of 7 run from 0 to 63 and so include the first and the last row; the three columns
    // include both borders.
    for (int y = 0; y < SIZE; y += 7) {
        for (int x : {0, SIZE / 2, SIZE - 1}) {
            EXPECT_TRUE(close_to(rgba_at(px, SIZE, x, y), paint)) << x << "," << y;
        }
    }
    EXPECT_TRUE(close_to(rgba_at(px, SIZE, SIZE - 1, SIZE - 1), paint));
}

// Pixels clearly between black and white: only multisampling makes them at an edge.
int blended_pixels(const std::vector<std::uint8_t>& px) {
    int n = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) {
        // Red alone is enough, as the picture this is used on holds only white and black.
        if (px[i] > 20 && px[i] < 240) ++n;
    }
    return n;
}

TEST_F(SceneRendererTest, MultisamplingSoftensEdgesAndResolves) {
    // White: the brightest edge, where averaging the samples before tone mapping would leave
    // the edge as stepped as without samples.
    MeshInstance& tilted = add(root, make_quad({1.2f, 1.2f}), flat({1, 1, 1, 1}));
    // Tilted by about 23 degrees, so the edges cut through pixels at changing places; edges along
    // the pixel rows could fall between them and show nothing to soften.
    tilted.set_euler(0.0f, 0.0f, 0.4f);
    // The hard-edged picture comes first: it proves that the grey pixels counted later are due to
    // the samples.
    EXPECT_EQ(blended_pixels(draw()), 0);
    RenderQuality q;
    q.msaa = 4;
    renderer->set_quality(q);
    ASSERT_EQ(renderer->quality().msaa, 4);
    const std::vector<std::uint8_t> px = draw();
    EXPECT_GT(blended_pixels(px), 10);
    EXPECT_TRUE(close_to(rgba_at(px, SIZE, SIZE / 2, SIZE / 2), {1, 1, 1, 1}));
}

// ---- Materials and meshes ----------------------------------------------------------------------

TEST_F(SceneRendererTest, InstanceParametersBelongToTheirInstanceOnly) {
    env->ambient_color = {1.0f, 1.0f, 1.0f};
    env->ambient_energy = 1.0f;
    env->tone_mapping = ToneMapping::Linear;
    auto painted = std::make_shared<ShaderMaterial>("shaders/showcase_stripes.glsl", "Painted");
    // The material's own value, valid for instances that set none.
    painted->parameters.set("base_color", ShaderColor{{0.0f, 0.8f, 0.0f, 1.0f}});
    painted->parameters.set("stripes", 0.0f);
    // Drawn in this order (nearest first): red, blue, then one that sets nothing itself.
    auto& red = add(root, make_quad({0.6f, 0.6f}), painted, {-0.7f, 0.0f, 0.2f});
    red.set_instance_parameter("base_color", ShaderColor{{0.8f, 0.0f, 0.0f, 1.0f}});
    auto& blue = add(root, make_quad({0.6f, 0.6f}), painted, {0.0f, 0.0f, 0.1f});
    blue.set_instance_parameter("base_color", ShaderColor{{0.0f, 0.0f, 0.8f, 1.0f}});
    // Comes right after the blue one with the same material; a value left over from that draw
    // would make it blue instead of green.
    add(root, make_quad({0.6f, 0.6f}), painted, {0.7f, 0.0f, 0.0f});
    const std::vector<std::uint8_t> px = draw();
    const Rgba r = at_world(px, {-0.7f, 0.0f, 0.2f});
    const Rgba b = at_world(px, {0.0f, 0.0f, 0.1f});
    const Rgba own = at_world(px, {0.7f, 0.0f, 0.0f});
    // Wide limits, because this material is lit: only the dominant channel matters, not the exact
    // shade.
    EXPECT_TRUE(r.r > 100 && r.g < 30 && r.b < 30) << r.r << "," << r.g << "," << r.b;
    EXPECT_TRUE(b.b > 100 && b.r < 30 && b.g < 30) << b.r << "," << b.g << "," << b.b;
    EXPECT_TRUE(own.g > 100 && own.r < 30 && own.b < 30) << own.r << "," << own.g << "," << own.b;
}

TEST_F(SceneRendererTest, EveryPassOfAChainIsDrawn) {
    auto base = flat({0.5f, 0.5f, 0.5f, 1.0f});
    auto outline = std::make_shared<ShaderMaterial>("shaders/showcase_outline.glsl", "Outline");
    outline->parameters.set("outline_color", ShaderColor{{1.0f, 0.0f, 0.0f, 1.0f}});
    outline->parameters.set("outline_width", 0.15f);
    // Only the hull's far side is drawn, so it shows around the sphere and does not cover it.
    outline->cull = FaceCull::Front;
    base->set_next_pass(outline);
    add(root, make_sphere(0.5f, 1.0f, 24, 12), base);
    const std::vector<std::uint8_t> px = draw();
    EXPECT_TRUE(close_to(rgba_at(px, SIZE, SIZE / 2, SIZE / 2), {0.5f, 0.5f, 0.5f, 1.0f}));
    // Just outside the sphere's silhouette the pushed-out hull shows.
    const Rgba rim = at_world(px, {0.58f, 0.0f, 0.0f});
    EXPECT_GT(rim.r, 150);
    EXPECT_LT(rim.g, 40);
    // One mesh with one surface, counted once for each of its two passes.
    EXPECT_EQ(renderer->stats().surfaces, 2);
}

TEST_F(SceneRendererTest, RebuiltTrianglesAreUploadedAgain) {
    auto mesh = std::make_shared<fellnest::Mesh>(make_quad({0.2f, 0.2f}), flat({1, 1, 1, 1}));
    root.add<MeshInstance>("Patch", mesh);
    // Pixel 4 lies about 1.5 units left of the middle: outside the small quad, inside the one that
    // reaches 2 units to each side.
    EXPECT_EQ(rgba_at(draw(), SIZE, 4, SIZE / 2).r, 0);
    // The mesh object stays the same and only its triangles change, so the renderer cannot tell by
    // the pointer that its buffers are out of date.
    ASSERT_TRUE(mesh->set_surface_geometry(0, make_quad({4.0f, 4.0f})));
    EXPECT_GT(rgba_at(draw(), SIZE, 4, SIZE / 2).r, 240);
}

TEST_F(SceneRendererTest, MissingPictureIsReportedOnceAndShownWhite) {
    auto m = flat({0.2f, 0.9f, 0.4f, 1.0f});
    m->albedo_texture = "assets/nowhere.png";
    add(root, make_quad({1.0f, 1.0f}), m);
    // The first drawing meets the missing file; the second, below, must not report it again.
    draw();
    // White in place of the picture leaves the paint as it is.
    EXPECT_TRUE(close_to(rgba_at(draw(), SIZE, SIZE / 2, SIZE / 2), {0.2f, 0.9f, 0.4f, 1.0f}));
    // Each report ends in a line break, so counting those counts the reports.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    warnings.clear();
}

TEST_F(SceneRendererTest, SceneWithoutCameraShowsTheBackground) {
    Node bare("Bare");
    bare.add<WorldEnvironment>("Environment").environment.background_color = {0.5f, 0.25f, 0.75f};
    // Called directly because draw() renders the fixture's root, which has a camera.
    ASSERT_TRUE(renderer->render_to(bare, target));
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(target.read_pixels(px));
    EXPECT_TRUE(close_to(rgba_at(px, SIZE, 10, 10), {0.5f, 0.25f, 0.75f, 1.0f}));
}

}  // namespace
}  // namespace fellnest::test
