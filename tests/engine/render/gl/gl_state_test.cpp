// The state cache: redundant settings never reach GL, needed ones always do.
#include <epoxy/gl.h>

#include "engine/render/gl/gl_texture.h"
#include "gl_fixture.h"

namespace fellnest::test {
namespace {

// Every call the cache makes passes through here on its way to GL.
int g_calls = 0;
// The table counted calls are passed on to. The lambdas below capture nothing and reach it through
// this pointer, which is null until counting_calls() has run.
const GlStateCalls* g_real = nullptr;

// Builds the counting table once and returns the same one from then on. The entries are matched to
// the fields of GlStateCalls by position alone: viewport and scissor, or use_program and
// bind_vertex_array, have the same signature, so swapping them would compile and send calls to the
// wrong place.
const GlStateCalls& counting_calls() {
    g_real = &real_gl_state_calls();
    static const GlStateCalls calls{
        [](std::uint32_t c, bool on) { ++g_calls, g_real->enable(c, on); },
        [](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
            ++g_calls, g_real->blend_func(a, b, c, d);
        },
        [](std::uint32_t f) { ++g_calls, g_real->depth_func(f); },
        [](bool on) { ++g_calls, g_real->depth_mask(on); },
        [](bool on) { ++g_calls, g_real->color_mask(on); },
        [](std::uint32_t f) { ++g_calls, g_real->cull_face(f); },
        [](int x, int y, int w, int h) { ++g_calls, g_real->viewport(x, y, w, h); },
        [](int x, int y, int w, int h) { ++g_calls, g_real->scissor(x, y, w, h); },
        [](std::uint32_t p) { ++g_calls, g_real->use_program(p); },
        [](std::uint32_t v) { ++g_calls, g_real->bind_vertex_array(v); },
        [](int u) { ++g_calls, g_real->active_texture(u); },
        [](std::uint32_t t, std::uint32_t n) { ++g_calls, g_real->bind_texture(t, n); },
        [](std::uint32_t t, std::uint32_t f) { ++g_calls, g_real->bind_framebuffer(t, f); },
    };
    return calls;
}

// Puts the counting table in place of the fixture's own by overriding state_calls(). Tests on
// plain GlTest below are not counted.
class GlStateTest : public GlTest {
protected:
    const GlStateCalls& state_calls() override { return counting_calls(); }
    // The calls that reached GL while `f` ran.
    template <class F>
    int calls_during(F f) {
        // g_calls is never reset, so the difference is taken. Calls from set-up or from earlier
        // tests then do not matter.
        const int before = g_calls;
        f();
        return g_calls - before;
    }
};

// Applies a setting twice and expects GL to hear of it the first time only, first for a whole
// DrawState, then field by field, then for each kind of setting in turn.
TEST_F(GlStateTest, RepeatedSettingsReachGlOnce) {
    GlState& s = device->state();
    const DrawState glass{BlendMode::Alpha, DepthTest::LessEqual, false, CullMode::None, true};
    // Only more than zero is asked for, since the exact number depends on how much of the state
    // already agrees.
    const int first = calls_during([&] { s.apply(glass); });
    EXPECT_GT(first, 0);
    EXPECT_EQ(calls_during([&] { s.apply(glass); }), 0);

    // Changing one field issues that field only: the blend function, not the enable.
    EXPECT_EQ(calls_during([&] { s.set_blend(BlendMode::Additive); }), 1);
    // Opaque switches blending off and keeps the function: back to Additive needs no function.
    EXPECT_EQ(calls_during([&] { s.set_blend(BlendMode::Opaque); }), 1);
    EXPECT_EQ(calls_during([&] { s.set_blend(BlendMode::Additive); }), 1);

    struct Step {
        const char* what;
        std::function<void()> run;
    };
    // Order matters: each step has to differ from what was set before it. "no scissor" has
    // something to switch off only because "scissor" ran first, and Less differs from the
    // LessEqual of glass. Program 0 and framebuffer 0 are GL's defaults, yet the first request for
    // them is still expected to reach GL.
    const Step repeats[] = {
        {"viewport", [&] { s.set_viewport({0, 0, 32, 16}); }},
        {"scissor", [&] { s.set_scissor(GlRect{1, 2, 3, 4}); }},
        {"no scissor", [&] { s.set_scissor(std::nullopt); }},
        {"depth test", [&] { s.set_depth_test(DepthTest::Less); }},
        {"cull", [&] { s.set_cull(CullMode::Front); }},
        {"colour write", [&] { s.set_color_write(false); }},
        {"program", [&] { s.use_program(0); }},
        {"framebuffer", [&] { s.bind_framebuffer(0, false); }},
    };
    for (const Step& step : repeats) {
        EXPECT_GT(calls_during(step.run), 0) << step.what << " the first time";
        EXPECT_EQ(calls_during(step.run), 0) << step.what << " again";
    }

    // After foreign GL code, everything is said again.
    s.invalidate();
    EXPECT_GT(calls_during([&] { s.apply(glass); }), 0);
    EXPECT_EQ(device->take_errors(), "");
}

// Bindings belong to a unit, so texture a on units 0 and 3 counts as two separate bindings. The
// test checks that repeating them is free and that making or updating a texture does not disturb
// them.
TEST_F(GlStateTest, TexturesAreBoundPerUnitAndUploadsMoveNone) {
    std::string error;
    GlTexture a = GlTexture::create_2d(*device, {2, 2}, nullptr, error);
    GlTexture b = GlTexture::create_2d(*device, {2, 2}, nullptr, error);
    auto bind_all = [&] {
        device->bind_texture(0, a);
        device->bind_texture(1, b);
        device->bind_texture(3, a);
    };
    bind_all();
    // Zero also rules out unit switches: a binding that is already right must not even select its
    // unit.
    EXPECT_EQ(calls_during(bind_all), 0);
    // A unit that has nothing yet needs the unit switch and the bind.
    EXPECT_EQ(calls_during([&] { device->bind_texture(4, b); }), 2);

    // Creating and updating textures leaves what is bound for drawing where it was.
    const std::uint8_t texel[4] = {1, 2, 3, 4};
    GlTexture c = GlTexture::create_2d(*device, {1, 1}, texel, error);
    ASSERT_TRUE(b.update({0, 0, 1, 1}, texel));
    EXPECT_EQ(calls_during(bind_all), 0);
    // The count above only shows what the cache believes. Here GL itself is asked, so a cache that
    // kept a stale belief would be caught.
    for (auto [unit, tex] : {std::pair{0, &a}, {1, &b}, {3, &a}}) {
        GLint bound = 0;
        // GL_TEXTURE_BINDING_2D answers for the active unit, so each unit is selected first. This
        // goes past the cache, which is why it comes after the last counted check.
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<std::uint32_t>(bound), tex->name()) << "unit " << unit;
    }
}

// The objects sit in unique_ptr so that they can be destroyed while bound and while the device
// lives on. Afterwards the cache's answers are compared with GL's.
TEST_F(GlStateTest, DeletedObjectsAreForgottenAsGlForgetsThem) {
    // GL unbinds what is deleted and may hand the name to the next object; a cache that still
    // thought it bound would then skip binding the new one.
    std::string error;
    auto tex = std::make_unique<GlTexture>(GlTexture::create_2d(*device, {2, 2}, nullptr, error));
    device->bind_texture(2, *tex);
    FramebufferDesc desc;
    desc.width = 4;
    desc.height = 4;
    auto fb = std::make_unique<GlFramebuffer>(GlFramebuffer::create(*device, desc, error));
    device->bind_framebuffer(*fb);
    auto mesh = std::make_unique<Mesh>(positions(CENTRE_TRIANGLE));
    GlProgram p = program("in vec3 a_position; void main() { gl_Position = vec4(a_position, 1.0); }\n",
                          "out vec4 o; void main() { o = vec4(1.0); }\n");
    device->draw(p, mesh->array);
    // The draw has bound the mesh's vertex array. If this were already 0, the comparison after
    // deletion would hold without proving anything.
    ASSERT_NE(device->state().vertex_array(), 0u);

    tex.reset();
    fb.reset();
    mesh.reset();
    // Starting at -1 keeps a query that wrote nothing from looking like an unbound object, which
    // is 0.
    GLint gl_tex = -1, gl_fb = -1, gl_vao = -1;
    // The texture query reports on the active unit, and the texture was bound to unit 2.
    glActiveTexture(GL_TEXTURE2);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &gl_tex);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &gl_fb);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &gl_vao);
    EXPECT_EQ(device->state().texture(2, TextureTarget::Tex2D), static_cast<std::uint32_t>(gl_tex));
    EXPECT_EQ(device->state().draw_framebuffer(), static_cast<std::uint32_t>(gl_fb));
    EXPECT_EQ(device->state().vertex_array(), static_cast<std::uint32_t>(gl_vao));
    // Makes sure that GL really dropped the binding, so that the cache's matching answer above
    // means a forgotten texture.
    EXPECT_EQ(gl_tex, 0);
}

// Asks GL directly whether the settings arrived with the right values, which counting calls cannot
// tell.
TEST_F(GlTest, SettingsReachGl) {
    GlState& s = device->state();
    s.apply({BlendMode::Premultiplied, DepthTest::Equal, false, CullMode::Front, true});
    s.set_viewport({1, 2, 30, 40});
    s.set_scissor(GlRect{3, 4, 5, 6});
    GLint v[4] = {};
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    glGetIntegerv(GL_BLEND_SRC_RGB, v);
    // Premultiplied colours already contain their alpha, so the source is added in full and only
    // the destination is scaled by 1 - alpha.
    EXPECT_EQ(v[0], GL_ONE);
    glGetIntegerv(GL_BLEND_DST_RGB, v);
    EXPECT_EQ(v[0], GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    glGetIntegerv(GL_DEPTH_FUNC, v);
    EXPECT_EQ(v[0], GL_EQUAL);
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_FALSE);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    glGetIntegerv(GL_CULL_FACE_MODE, v);
    EXPECT_EQ(v[0], GL_FRONT);
    glGetIntegerv(GL_VIEWPORT, v);
    EXPECT_EQ(std::vector<GLint>(v, v + 4), (std::vector<GLint>{1, 2, 30, 40}));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    glGetIntegerv(GL_SCISSOR_BOX, v);
    EXPECT_EQ(std::vector<GLint>(v, v + 4), (std::vector<GLint>{3, 4, 5, 6}));

    // The default DrawState switches blending off and depth writes on. The scissor is not part of
    // a DrawState and needs its own call.
    s.apply(DrawState{});
    s.set_scissor(std::nullopt);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_TRUE);
}

// In GL the colour and depth masks apply to clears as well, so clear() has to open both masks
// itself. Here they are closed on purpose beforehand.
TEST_F(GlTest, ClearWritesEvenWhenTheLastDrawMaskedWrites) {
    GlFramebuffer fb = target(4, 4, {0, 0, 0, 1});
    device->state().set_color_write(false);
    device->state().set_depth_write(false);
    const glm::vec4 red{1, 0, 0, 1};
    device->clear(red, 0.5f);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(fb.read_pixels(rgba));
    EXPECT_EQ(pixel(rgba, 4, 1, 1), rgba8(red));

    // The depth reached 0.5 too: a quad at depth 0.6 fails a Less test, one at 0.4 passes.
    GlProgram p = program("uniform float u_z; in vec3 a_position;\n"
                          "void main() { gl_Position = vec4(a_position.xy, u_z, 1.0); }\n",
                          "out vec4 o; void main() { o = vec4(0.0, 1.0, 0.0, 1.0); }\n");
    // Depth writes are off, so neither quad changes the stored 0.5 and both are tested against the
    // value the clear left.
    device->state().apply({BlendMode::Opaque, DepthTest::Less, false, CullMode::None, true});
    Mesh quad = positions({-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1});
    // With w = 1 and the default depth range, window depth is z * 0.5 + 0.5: 0.2 gives 0.6 and
    // -0.2 gives 0.4.
    p.set("u_z", 0.2f);  // window depth 0.6
    device->draw(p, quad.array);
    ASSERT_TRUE(fb.read_pixels(rgba));
    // Still red: the green quad lay behind the cleared depth and was rejected.
    EXPECT_EQ(pixel(rgba, 4, 1, 1), rgba8(red));
    p.set("u_z", -0.2f);  // window depth 0.4
    device->draw(p, quad.array);
    ASSERT_TRUE(fb.read_pixels(rgba));
    EXPECT_EQ(pixel(rgba, 4, 1, 1), rgba8({0, 1, 0, 1}));
}

// Where the device has no debug output, setting a callback must report failure, and the rest is
// skipped. Otherwise a message of our own and one from the driver must both arrive, and none after
// the callback is removed.
TEST_F(GlTest, DebugMessagesReachTheCallback) {
    if (!device->caps().debug_output) {
        EXPECT_FALSE(device->set_debug_callback([](DebugSeverity, std::string_view) {}));
        GTEST_SKIP() << "no KHR_debug here";
    }
    std::vector<std::string> seen;
    // The callback holds seen by reference, so it has to be removed before seen goes out of scope,
    // which the call with nullptr below does.
    ASSERT_TRUE(device->set_debug_callback(
        [&](DebugSeverity, std::string_view text) { seen.emplace_back(text); }));
    device->insert_debug_message("frame 12");
    ASSERT_FALSE(seen.empty());
    // Only the last message is compared, because the driver may have sent some of its own before
    // it.
    EXPECT_EQ(seen.back(), "frame 12");

    // A real fault reported by the driver arrives the same way.
    seen.clear();
    glEnable(0x1234);
    // The call above raises a GL error; fetching it here keeps it from staying pending when the
    // test ends.
    device->take_errors();
    EXPECT_FALSE(seen.empty());

    ASSERT_TRUE(device->set_debug_callback(nullptr));
    seen.clear();
    device->insert_debug_message("after");
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace fellnest::test
