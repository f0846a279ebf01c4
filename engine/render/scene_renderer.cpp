/*
 * Draws one camera's picture of a scene tree, step by step under draw_frame. It plans the frame,
 * begin_pass resets the shared state, draw_shadows fills the depth maps, draw_item draws opaque
 * and then see-through surfaces into an offscreen target, and the composite carries that to the
 * screen or a caller's framebuffer, with labels and sprites on top. The steps pass results on
 * through fields of Impl, so their order is fixed: surfaces read the sun map and light lists left
 * by the steps before them. ProgramState remembers what each shader program already holds, which
 * spares repeated uploads.
 */
#include "engine/render/scene_renderer.h"

// Index: helpers - Impl (state kept between frames) - create and settings - one pass:
// frame values, shadow maps, lit surfaces, ambient occlusion, composite, labels and sprites.
// A pass draws the opaque surfaces, takes the occlusion from their depth, then draws the
// see-through surfaces over them.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/matrix.hpp>

#include "engine/render/gl/gl_buffer.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/gl_framebuffer.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_texture.h"
#include "engine/render/gl/gl_vertex_array.h"
#include "engine/render/gpu_mesh_cache.h"
#include "engine/render/gpu_skin_cache.h"
#include "engine/render/label_3d.h"
#include "engine/render/light_3d.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/render_targets.h"
#include "engine/render/shader_library.h"
#include "engine/render/shader_material.h"
#include "engine/render/shadow_fit.h"
#include "engine/render/sprite_3d.h"
#include "engine/render/text_draw.h"

namespace fellnest {

// ---- Helpers ---------------------------------------------------------------------------------

namespace {

constexpr const char* STANDARD_SHADER = "shaders/standard.glsl";
constexpr const char* SSAO_SHADER = "shaders/post_ssao.glsl";
constexpr const char* BLUR_SHADER = "shaders/post_blur.glsl";
constexpr const char* COMPOSITE_SHADER = "shaders/post_composite.glsl";
constexpr const char* SKIN_SHADER = "shaders/skin.glsl";

// Indexed by shadow slot. A larger MAX_POINT_SHADOWS would leave null names at the end of this
// array, so names have to be added along with it.
constexpr const char* CUBE_SAMPLERS[MAX_POINT_SHADOWS] = {"u_point_shadow0", "u_point_shadow1",
                                                          "u_point_shadow2", "u_point_shadow3"};

float srgb_to_linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

glm::vec3 srgb_to_linear(const glm::vec3& c) {
    return {srgb_to_linear(c.r), srgb_to_linear(c.g), srgb_to_linear(c.b)};
}

// The light that the filmic curve (post_composite.glsl) turns into `y`: the background is
// cleared to this, so the window shows the background colour exactly.
float untonemap(float y) {
    // Solves y = x(2.51x + 0.03) / (x(2.43x + 0.59) + 0.14) for x, rearranged to ax² + bx + c = 0.
    // The clamp keeps `a` below zero, so this root is the one that is not negative; near y = 1.033
    // `a` would reach zero. An input of 0.5 gives about 0.356, and the upper limit 0.985 gives
    // about 4.97.
    y = std::clamp(y, 0.0f, 0.985f);
    const float a = 2.43f * y - 2.51f;
    const float b = 0.59f * y - 0.03f;
    const float c = 0.14f * y;
    return (-b - std::sqrt(b * b - 4.0f * a * c)) / (2.0f * a);
}

// Clip space (-1..1) to texture coordinates and depth (0..1).
const glm::mat4 CLIP_TO_TEXTURE{0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f,
                                0.0f, 0.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f};

// Clamping the centre to the box yields the box's nearest point, so the squared distance to it
// decides. A centre inside the box clamps to itself, giving distance 0 and a hit.
bool sphere_meets_box(const glm::vec3& centre, float radius, const Aabb& box) {
    const glm::vec3 d = glm::clamp(centre, box.min, box.max) - centre;
    return glm::dot(d, d) <= radius * radius;
}

// Blended surfaces leave the depth buffer as it was, so they do not hide whatever is drawn after
// them.
DrawState standard_state(const StandardMaterial& m) {
    DrawState s;
    const bool blend = m.transparency == Transparency::AlphaBlend;
    s.blend = blend ? BlendMode::Alpha : BlendMode::Opaque;
    s.depth_write = !blend;
    s.cull = m.double_sided ? CullMode::None : CullMode::Back;
    return s;
}

// Unlike standard_state, depth writing is the material's own choice here: a transparent shader
// material may still lay down depth.
DrawState shader_state(const ShaderMaterial& m) {
    DrawState s;
    s.blend = m.transparent ? BlendMode::Alpha : BlendMode::Opaque;
    s.depth_write = m.depth_write;
    switch (m.cull) {
        case FaceCull::Back: s.cull = CullMode::Back; break;
        case FaceCull::Front: s.cull = CullMode::Front; break;
        case FaceCull::None: s.cull = CullMode::None; break;
    }
    return s;
}

// A value of the kind's zero, for a parameter the next instance does not set.
ShaderValue zero_like(const ShaderValue& v) {
    // Colours are spelled out so that alpha becomes zero too, whatever a ShaderColor starts with
    // by default. The result keeps the kind of the input, so set_value later sends it the same way
    // as the value it replaces.
    return std::visit([](const auto& x) -> ShaderValue {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, ShaderColor>) {
            return ShaderColor{glm::vec4(0.0f)};
        } else if constexpr (std::is_same_v<T, ShaderTexture>) {
            return ShaderTexture{};
        } else {
            return T{};
        }
    }, v);
}

// What a program was last told, so a pass sets the shared values once per program and a run of
// draws with one material sets the material once.
struct ProgramState {
    std::uint64_t pass = 0;  // the camera pass whose frame values it holds
    const Material* material = nullptr;
    const MeshInstance* instance = nullptr;
    // What the last instance's parameters set, each as its kind's zero, so the next instance
    // without them does not inherit them.
    std::vector<std::pair<std::string, ShaderValue>> instance_values;
};

struct External {
    const GlTexture* texture = nullptr;
    bool rows_up = true;
};

}  // namespace

// ---- Impl: what is kept between frames -------------------------------------------------------

struct SceneRenderer::Impl {
    Impl(GlDevice& d, const SceneRendererConfig& config)
        : device(d),
          meshes(d),
          skins(d),
          textures(d, config.images ? config.images : file_image_loader(config.res_dir), config.warn),
          shaders(d, config.res_dir, config.warn),
          targets(d),
          warn(config.warn) {
        // The plan method hands this to plan_frame as the fallback material.
        fallback.albedo = glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
    }

    // Held by reference, as are the caches' uses of it, so the device has to outlive the renderer.
    GlDevice& device;
    GpuMeshCache meshes;
    GpuSkinCache skins;
    TextureCache textures;
    ShaderLibrary shaders;
    RenderTargets targets;
    std::function<void(std::string_view)> warn;
    // Refilled by every call of SceneRenderer::plan. `env` points into it and draw items index its
    // mesh list, so it must not be refilled while a pass is being drawn.
    FramePlan plan;
    StandardMaterial fallback{"Default"};

    // Filled in by create, which gives up unless all eight are usable. That is why the drawing
    // code uses these pointers without checking them.
    GlProgram* standard = nullptr;
    GlProgram* standard_cut = nullptr;
    GlProgram* shadow = nullptr;
    GlProgram* shadow_cut = nullptr;
    GlProgram* ssao = nullptr;
    GlProgram* blur = nullptr;
    GlProgram* ao_apply = nullptr;
    GlProgram* composite = nullptr;

    GlBuffer triangle_buffer;
    GlVertexArray triangle;  // three vertices: the post shaders place them from gl_VertexID
    // Bound to samplers that have nothing to read this pass: a sampler must always find a
    // texture of its own kind.
    GlTexture dummy_shadow;
    GlTexture dummy_cube;
    GlTexture white_r8;

    std::unordered_map<std::string, External> externals;
    // Keyed by the program's address. An entry appears the first time frame_values sees a program
    // and stays from then on.
    std::unordered_map<const GlProgram*, ProgramState> programs;
    std::uint64_t pass = 0;
    std::string last_problem;  // the last target problem reported, so a frame does not repeat it

    // ---- This camera pass ----
    const Environment* env = nullptr;
    const DirectionalLight3D* sun = nullptr;
    SunShadowFit sun_fit;
    GlFramebuffer* sun_map = nullptr;  // null: no sun shadow this pass
    glm::vec3 ambient{0.0f};
    bool filmic = true;
    float exposure = 1.0f;
    float time = 0.0f;
    // These three lists run in parallel, with one entry per planned point light. The bits of a
    // draw item's light mask are indices into them.
    std::vector<glm::vec4> point_position;
    std::vector<glm::vec4> point_color;
    std::vector<glm::vec4> point_shadow;
    std::vector<int> light_indices;
    // The program whose shadow textures were bound last. Setting it to null makes the next
    // frame_values bind them again.
    const GlProgram* last_program = nullptr;
    RenderStats* stats = nullptr;

    // Scratch lists for the text pass, kept as members so that their capacity is reused from frame
    // to frame.
    std::vector<const Label3D*> labels;
    std::vector<glm::mat4> label_world;
    std::vector<const Sprite3D*> sprites;
    std::vector<glm::mat4> sprite_world;
    std::vector<const GlTexture*> sprite_textures;

    // An empty text means no problem and leaves last_problem as it was, so a fault that goes away
    // and comes back unchanged is not reported a second time.
    void report(const std::string& problem) {
        if (problem.empty() || problem == last_problem) return;
        last_problem = problem;
        if (warn) warn(problem);
    }

    // The texture at a material's path and whether its rows run upwards.
    std::pair<const GlTexture*, bool> texture(const std::string& path) {
        if (path.empty()) return {&textures.white(), false};
        // Looked up before the cache, so a registered texture takes the place of an image file
        // with the same path.
        if (auto it = externals.find(path); it != externals.end()) {
            return {it->second.texture, it->second.rows_up};
        }
        return {&textures.get(path), false};
    }

    // What a surface of the plan is drawn from: its posed copy when skinned (made on the first
    // draw of the frame and shared by every later pass and shadow), else the mesh's upload.
    const GlVertexArray* vertex_array(std::uint32_t mesh, std::uint32_t surface) {
        const MeshInstance& instance = *plan.frame.meshes[mesh].instance;
        const GpuSurface* gpu = meshes.surface(instance.mesh(), surface);
        if (gpu == nullptr) return nullptr;
        if (gpu->skinned) {
            // When posing yields nothing, the surface is drawn from its unposed upload below
            // rather than left out.
            if (const GlVertexArray* posed = skins.array(instance, surface, *gpu)) return posed;
        }
        return &gpu->array;
    }

    void begin_pass(float seconds, RenderStats& out);
    void draw_shadows(const RenderQuality& quality, glm::ivec2 output);
    void draw_casters(GlProgram& plain, GlProgram& cut, const glm::mat4& vp, const glm::vec3* lamp,
                      float range);
    void frame_values(GlProgram& program);
    void set_lights(GlProgram& program, std::uint16_t mask);
    void set_value(GlProgram& program, const std::string& name, const ShaderValue& value);
    void draw_item(const DrawItem& item);
    bool ao_wanted(const SceneTargets& t) const;
    void draw_ao(SceneTargets& t);
    bool ao_under_see_through(SceneTargets& t, bool unpremultiply);
};

// ---- Create and settings ---------------------------------------------------------------------

SceneRenderer::SceneRenderer(GlDevice& device, SceneRendererConfig config)
    : _device(&device), _config(std::move(config)), _impl(std::make_unique<Impl>(device, _config)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the type is completed
// in this source.
SceneRenderer::~SceneRenderer() = default;

// Builds the renderer first and fills its Impl afterwards. On any failure the half-built object is
// destroyed on return, and the caller gets nullptr.
std::unique_ptr<SceneRenderer> SceneRenderer::create(GlDevice& device, SceneRendererConfig config,
                                                     std::string& error) {
    std::unique_ptr<SceneRenderer> r(new SceneRenderer(device, std::move(config)));
    Impl& impl = *r->_impl;
    struct Needed {
        GlProgram** slot;
        const char* path;
        const char* defines;
    };
    // One source compiled with different defines counts as a separate program here, so the
    // standard shader appears four times and the composite twice.
    const Needed needed[] = {
        {&impl.standard, STANDARD_SHADER, ""},
        {&impl.standard_cut, STANDARD_SHADER, "ALPHA_CUT"},
        {&impl.shadow, STANDARD_SHADER, "SHADOW_PASS"},
        {&impl.shadow_cut, STANDARD_SHADER, "SHADOW_PASS ALPHA_CUT"},
        {&impl.ssao, SSAO_SHADER, ""},
        {&impl.blur, BLUR_SHADER, ""},
        {&impl.ao_apply, COMPOSITE_SHADER, "AO_APPLY"},
        {&impl.composite, COMPOSITE_SHADER, ""},
    };
    for (const Needed& n : needed) {
        *n.slot = &impl.shaders.get(n.path, n.defines);
        if (!(*n.slot)->valid() || (*n.slot)->is_fallback()) {
            error = std::string("Shader ") + n.path + " (" + n.defines + ") unbrauchbar";
            return nullptr;
        }
    }
    // The draw call takes no vertex count, so the array needs a real buffer of three vertices,
    // though the shaders ignore the values in it.
    const float three[3] = {0.0f, 0.0f, 0.0f};
    impl.triangle_buffer = GlBuffer::create(device, BufferKind::Vertex, BufferUsage::Static,
                                            sizeof three, three);
    impl.triangle = GlVertexArray::create(
        device, {{&impl.triangle_buffer, VertexLayout::interleaved({{VertexAttribute::Position, 1}})}},
        nullptr, IndexType::UInt16, error);
    if (!impl.triangle.valid()) return nullptr;

    TextureDesc depth;
    depth.width = 1;
    depth.height = 1;
    depth.format = TextureFormat::Depth24;
    depth.depth_compare = true;
    // All bits set is depth 1, the far end of the range.
    const std::uint32_t far_depth = 0xFFFFFFFFu;
    impl.dummy_shadow = GlTexture::create_2d(device, depth, &far_depth, error);
    impl.dummy_cube = GlTexture::create_cube_depth(device, 1, error);
    TextureDesc white;
    white.width = 1;
    white.height = 1;
    white.format = TextureFormat::R8;
    // A stored 255 reads as 1.0. The composite binds this texture wherever it has no depth or no
    // occlusion to read.
    const std::uint8_t one = 255;
    impl.white_r8 = GlTexture::create_2d(device, white, &one, error);
    if (!impl.dummy_shadow.valid() || !impl.dummy_cube.valid() || !impl.white_r8.valid()) {
        return nullptr;
    }
    if (!r->_config.skin_on_cpu) {
        // Without its program skinned meshes are still posed, on the CPU: a warning, not a failure.
        GlProgram& skin = impl.shaders.get(SKIN_SHADER);
        if (skin.valid() && !skin.is_fallback() && skin.captures()) {
            impl.skins.set_program(&skin);
        } else {
            impl.report("Shader " + std::string(SKIN_SHADER) + " unbrauchbar; Skins werden auf der CPU gestellt");
        }
    }
    // The creation calls above were all handed `error`; on success the caller must not find
    // leftover text in it.
    error.clear();
    return r;
}

void SceneRenderer::set_quality(const RenderQuality& quality) {
    _quality = quality;
    // NaN would pass straight through clamp, so a scale that is not finite becomes 1 first.
    _quality.scale = std::clamp(std::isfinite(quality.scale) ? quality.scale : 1.0f, 0.25f, 1.0f);
    // Rounded down to a supported count: 8 gives 4, 3 gives 2 and 1 gives 0. A device limited to 2
    // samples then turns 4 into 2, and one without multisampling turns everything into 0.
    const int asked = quality.msaa >= 4 ? 4 : quality.msaa >= 2 ? 2 : 0;
    _quality.msaa = std::min(asked, _device->caps().max_samples >= 2 ? _device->caps().max_samples : 0);
    _quality.sun_shadow_size = std::clamp(quality.sun_shadow_size, 64, 4096);
    _quality.point_shadow_size = std::clamp(quality.point_shadow_size, 16, 2048);
    _quality.max_point_shadows = std::clamp(quality.max_point_shadows, 0, MAX_POINT_SHADOWS);
}

// Only the pointer is kept. The owner of the texture must call this with null for the same path
// before destroying it, or later draws would follow a dangling pointer.
void SceneRenderer::set_external_texture(const std::string& path, const GlTexture* texture,
                                         bool rows_up) {
    if (texture == nullptr) {
        _impl->externals.erase(path);
    } else {
        _impl->externals[path] = {texture, rows_up};
    }
}

// The returned plan is the one draw_frame works from, so it is overwritten by the next plan,
// render or render_to call.
const FramePlan& SceneRenderer::plan(const Node& root, glm::ivec2 viewport) {
    plan_frame(root, viewport, _impl->fallback, _quality.max_point_shadows, _impl->plan);
    return _impl->plan;
}

bool SceneRenderer::render(const Node& root, glm::ivec2 viewport) {
    return draw_frame(root, viewport, nullptr, false);
}

bool SceneRenderer::render_to(const Node& root, GlFramebuffer& target, bool transparent) {
    // A multisampled target is refused: the composite writes the finished picture straight into
    // the target, and no resolve follows.
    if (!target.valid() || target.samples() > 1) return false;
    return draw_frame(root, {target.width(), target.height()}, &target, transparent);
}

// ---- One pass: frame values ------------------------------------------------------------------

void SceneRenderer::Impl::begin_pass(float seconds, RenderStats& out) {
    // Raising the number makes the frame values in every ProgramState out of date at once. It
    // starts at 0 and goes up before first use, so a fresh state, which holds 0, never looks
    // current.
    ++pass;
    // The post shaders and the text pass of the previous frame have used texture units since, so
    // the first surface has to bind its shadow textures again.
    last_program = nullptr;
    stats = &out;
    time = seconds;
    env = &plan.environment;
    filmic = env->tone_mapping == ToneMapping::Filmic;
    // The background colour is divided by this later, so zero has to be kept out.
    exposure = std::max(env->exposure, 1e-4f);
    ambient = srgb_to_linear(env->ambient_color) * std::max(env->ambient_energy, 0.0f);
    sun = plan.sun != nullptr ? plan.sun->light : nullptr;
    point_position.clear();
    point_color.clear();
    point_shadow.clear();
    for (const PointLightPlan& p : plan.point_lights) {
        const OmniLight3D& l = *p.light;
        const glm::vec2 planes = cube_shadow_planes(l.range);
        // The light's range travels in w next to its position, and the falloff exponent in w next
        // to its colour, to need fewer uniforms.
        point_position.emplace_back(p.position, l.range);
        point_color.emplace_back(srgb_to_linear(l.color) * l.energy, std::max(l.attenuation, 0.0f));
        // The slot goes along as a float. A negative slot means the light has no shadow cube,
        // which is also how draw_shadows reads it.
        point_shadow.emplace_back(static_cast<float>(p.shadow_slot), std::max(l.shadow_bias, 0.0f),
                                  planes.x, planes.y);
    }
    out.lights = static_cast<int>(plan.point_lights.size());
    meshes.collect_garbage();
    skins.collect_garbage();
    // Comes before any target is fetched in this pass. Trimming later could free a scene set or
    // sun map whose pointer is already in use.
    targets.trim(pass);
}

// Values every surface program of this pass shares, set once per program per pass; the shadow
// textures are bound again whenever the program changes, since units are each program's own.
void SceneRenderer::Impl::frame_values(GlProgram& program) {
    ProgramState& ps = programs[&program];
    // Texture bindings belong to the GL context and are lost to other programs, while uniforms
    // stay with their program. So this part runs on every program change, and the rest below once
    // per pass.
    if (last_program != &program) {
        last_program = &program;
        const int sun_unit = program.sampler_unit("u_sun_shadow_map");
        if (sun_unit >= 0) {
            const GlTexture* t = sun_map != nullptr ? sun_map->depth_texture() : nullptr;
            device.bind_texture(sun_unit, t != nullptr ? *t : dummy_shadow);
        }
        for (int s = 0; s < MAX_POINT_SHADOWS; ++s) {
            const int unit = program.sampler_unit(CUBE_SAMPLERS[s]);
            if (unit < 0) continue;
            // Samplers for slots without a usable cube still get a cube texture, because a shadow
            // sampler bound to the wrong kind of texture makes the draw invalid in GL.
            const bool live = s < targets.cube_count() && targets.cube(s).valid();
            device.bind_texture(unit, live ? targets.cube(s) : dummy_cube);
        }
        ps.material = nullptr;  // its textures need binding again
    }
    if (ps.pass == pass) return;
    ps.pass = pass;
    // Materials may have been edited between passes. Forgetting the last one makes draw_item send
    // its values again.
    ps.material = nullptr;
    program.set(GlProgram::VIEW_PROJECTION, plan.view_projection);
    program.set("u_view", plan.view);
    program.set("u_projection", plan.projection);
    program.set("u_camera_position", plan.camera_position);
    program.set("u_time", time);
    program.set("u_filmic", filmic ? 1 : 0);
    program.set("u_exposure", exposure);
    program.set("u_ambient", ambient);
    program.set("u_sun_on", sun != nullptr ? 1 : 0);
    if (sun != nullptr) {
        // The plan stores the way the light travels; the shader is given the way back to the sun.
        program.set("u_sun_to_light", -plan.sun->direction);
        program.set("u_sun_color", srgb_to_linear(sun->color) * sun->energy);
    }
    program.set("u_sun_shadow", sun_map != nullptr ? 1 : 0);
    if (sun_map != nullptr) {
        // Leads from world space to the map's texture space. The left matrix halves and shifts, so
        // clip -1 becomes 0 and clip 1 becomes 1, for depth as well.
        program.set("u_sun_matrix", CLIP_TO_TEXTURE * sun_fit.view_projection);
        program.set("u_sun_texel", 1.0f / static_cast<float>(sun_map->width()));
        // One and a half shadow texels, measured in the scene, so the offset grows with a coarser
        // map.
        program.set("u_sun_normal_offset", sun_fit.texel_world * 1.5f);
        // Turns a bias given as a length into a share of the map's depth: 0.05 over a range of 50
        // is 0.001. A sun map exists only when there is a sun, so `sun` needs no check here.
        program.set("u_sun_depth_bias", std::max(sun->shadow_bias, 0.0f) / sun_fit.depth_range);
    }
    if (!point_position.empty()) {
        program.set("u_point_position", std::span<const glm::vec4>(point_position));
        program.set("u_point_color", std::span<const glm::vec4>(point_color));
        program.set("u_point_shadow", std::span<const glm::vec4>(point_shadow));
    }
    const int cube = targets.cube_size();
    // A cube face seen from its centre is 2 units wide at distance 1, so a face of 512 texels
    // gives about 0.0039 per texel. Before any cubes have been asked for the size is 0, and the
    // division is avoided.
    program.set("u_cube_texel", cube > 0 ? 2.0f / static_cast<float>(cube) : 0.0f);
}

// Unpacks the mask into a list of light indices: 0x25 has bits 0, 2 and 5 set, so the shader gets
// 0, 2, 5 and a count of 3. The mask has 16 bits, so more than 16 point lights would need a wider
// type. The list is sent for every draw, as neighbouring surfaces can be reached by different
// lights.
void SceneRenderer::Impl::set_lights(GlProgram& program, std::uint16_t mask) {
    light_indices.clear();
    for (int i = 0; i < MAX_POINT_LIGHTS; ++i) {
        if (mask & (1u << i)) light_indices.push_back(i);
    }
    if (!light_indices.empty()) program.set("u_lights", std::span<const int>(light_indices));
    program.set("u_light_count", static_cast<int>(light_indices.size()));
}

// ---- One pass: shadow maps -------------------------------------------------------------------

void SceneRenderer::Impl::draw_casters(GlProgram& plain, GlProgram& cut, const glm::mat4& vp,
                                       const glm::vec3* lamp, float range) {
    // Draws the planned casters that can matter to one shadow view. `lamp` is null for the sun,
    // which has no range to test against. Both programs get the view matrix up front, since the
    // loop switches between them from item to item.
    const Frustum volume = Frustum::from_matrix(vp);
    plain.set(GlProgram::VIEW_PROJECTION, vp);
    cut.set(GlProgram::VIEW_PROJECTION, vp);
    for (const ShadowItem& item : plan.casters) {
        const MeshDraw& md = plan.frame.meshes[item.mesh];
        if (!volume.intersects(md.world_aabb)) continue;
        // The corners of a cube face's frustum lie farther from the lamp than the middle of its
        // far plane, so a box can pass the frustum test and still be out of the lamp's reach.
        if (lamp != nullptr && !sphere_meets_box(*lamp, range, md.world_aabb)) continue;
        const GlVertexArray* array = vertex_array(item.mesh, item.surface);
        if (array == nullptr) continue;
        GlProgram* program = &plain;
        // A material that is not a StandardMaterial goes through the plain program, so a shader
        // material casts the shadow of its bare mesh.
        const auto* sm = dynamic_cast<const StandardMaterial*>(item.material);
        if (sm != nullptr && sm->transparency == Transparency::AlphaCut) {
            // Only the alpha matters for a depth map, so the colour is plain white. These values
            // are sent for every cut surface, because draw_casters keeps no record of the last
            // material.
            program = &cut;
            auto [tex, rows_up] = texture(sm->albedo_texture);
            const int unit = cut.sampler_unit("u_albedo_texture");
            if (unit >= 0 && tex != nullptr) device.bind_texture(unit, *tex);
            cut.set("u_albedo", glm::vec4(1.0f, 1.0f, 1.0f, sm->albedo.a));
            cut.set("u_vertex_color", sm->vertex_color_as_albedo ? 1 : 0);
            cut.set("u_uv_flip", rows_up ? 1.0f : 0.0f);
            cut.set("u_alpha_cut", sm->alpha_cut);
        }
        program->set(GlProgram::MODEL, md.transform);
        if (device.draw(*program, *array)) ++stats->shadow_surfaces;
    }
}

void SceneRenderer::Impl::draw_shadows(const RenderQuality& quality, glm::ivec2 output) {
    // Cleared first, so that every way out without a sun shadow leaves frame_values binding the
    // dummy map.
    sun_map = nullptr;
    DrawState depth_only;
    depth_only.cull = CullMode::None;  // thin walls and single planes must throw shadows too
    depth_only.color_write = false;

    if (sun != nullptr && sun->shadow_enabled && !plan.casters.empty()) {
        // At least twice the near distance and at most the far one. With planes at 0.1 and 100, a
        // setting of 0 becomes 0.2 and a setting of 150 becomes 100, so the slice has some depth
        // to it.
        const float distance = std::min(plan.z_far, std::max(sun->shadow_distance, plan.z_near * 2.0f));
        const auto slice = frustum_slice(glm::inverse(plan.view_projection), plan.z_near, plan.z_far, distance);
        // A small picture (a render target on a monitor) needs no map finer than its pixels.
        const int wanted = static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(output.x, output.y) * 2)));
        const int size = std::clamp(wanted, 256, quality.sun_shadow_size);
        sun_fit = fit_sun_shadow(plan.sun->direction, slice, plan.caster_box, plan.receiver_box, size);
        // Without a valid fit sun_map stays null, and the sun lights the scene without a shadow.
        if (sun_fit.valid) {
            std::string error;
            sun_map = targets.sun_map(size, pass, error);
            if (sun_map == nullptr) report("Schattenkarte: " + error);
        }
        if (sun_map != nullptr) {
            device.bind_framebuffer(*sun_map);
            // A GL clear is confined to the scissor rectangle, so one left over from earlier
            // drawing would keep old depths outside it.
            device.state().set_scissor(std::nullopt);
            device.clear(std::nullopt, 1.0f);
            device.state().apply(depth_only);
            draw_casters(*shadow, *shadow_cut, sun_fit.view_projection, nullptr, 0.0f);
        }
    }

    int cubes = 0;
    // The highest slot in use plus one: slots 0, -1 and 1 ask for 2 cubes. With no shadowed lamp
    // the result is 0 and the rest is skipped.
    for (const PointLightPlan& p : plan.point_lights) cubes = std::max(cubes, p.shadow_slot + 1);
    if (cubes == 0) return;
    std::string error;
    // A failure is only reported. The loop below still draws the cubes that could be made and
    // passes over the others.
    if (!targets.ensure_cubes(quality.point_shadow_size, cubes, error)) report("Würfelschatten: " + error);
    for (const PointLightPlan& p : plan.point_lights) {
        if (p.shadow_slot < 0 || p.shadow_slot >= targets.cube_count() || !targets.cube(p.shadow_slot).valid()) {
            continue;
        }
        // Each face has its own framebuffer and view, so a caster near an edge of the cube may be
        // drawn for several faces.
        for (int f = 0; f < 6; ++f) {
            GlFramebuffer& face = targets.cube_face(p.shadow_slot, f);
            if (!face.valid()) continue;
            device.bind_framebuffer(face);
            device.clear(std::nullopt, 1.0f);
            device.state().apply(depth_only);
            draw_casters(*shadow, *shadow_cut, cube_face_view_projection(p.position, f, p.light->range),
                         &p.position, p.light->range);
        }
    }
}

// ---- One pass: lit surfaces ------------------------------------------------------------------

void SceneRenderer::Impl::set_value(GlProgram& program, const std::string& name, const ShaderValue& value) {
    // Sends one material or instance value in the form its kind needs. Names that the program does
    // not have are tolerated, as materials may carry more than a shader uses.
    std::visit([&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) {
            program.set(name, v ? 1 : 0);
        } else if constexpr (std::is_same_v<T, ShaderColor>) {
            const glm::vec4 linear(srgb_to_linear(glm::vec3(v.rgba)), v.rgba.a);
            // Colours are sent as four components first. If the program refuses that, the uniform
            // is tried as a vec3 and the alpha is dropped.
            if (!program.set(name, linear)) program.set(name, glm::vec3(linear));
        } else if constexpr (std::is_same_v<T, ShaderTexture>) {
            const int unit = program.sampler_unit(name);
            if (unit < 0) return;
            const GlTexture* tex = texture(v.path).first;
            if (tex != nullptr) device.bind_texture(unit, *tex);
        } else {
            program.set(name, v);
        }
    }, value);
}

// Draws one surface of the plan with its material. Standard materials use one of two fixed
// programs, shader materials the program named by their shader and defines, and any other material
// is passed over.
void SceneRenderer::Impl::draw_item(const DrawItem& item) {
    const MeshDraw& md = plan.frame.meshes[item.mesh];
    const GlVertexArray* array = vertex_array(item.mesh, item.surface);
    if (array == nullptr) return;
    // Normals need the inverse transpose to stay at right angles to a surface under uneven
    // scaling: a mesh stretched to twice its length along x has the x part of its normals halved.
    const glm::mat3 normal_matrix = glm::inverseTranspose(glm::mat3(md.transform));

    if (const auto* sm = dynamic_cast<const StandardMaterial*>(item.material)) {
        GlProgram& program = sm->transparency == Transparency::AlphaCut ? *standard_cut : *standard;
        // Has to run before ps.material is compared below, since it forgets the material when the
        // program or the pass has changed.
        frame_values(program);
        ProgramState& ps = programs[&program];
        auto [tex, rows_up] = texture(sm->albedo_texture);
        const int unit = program.sampler_unit("u_albedo_texture");
        if (unit >= 0 && tex != nullptr) device.bind_texture(unit, *tex);
        // Compared by address, so a run of surfaces sharing one material object sends these values
        // once. What follows the block depends on the surface and is sent for every draw.
        if (ps.material != sm) {
            ps.material = sm;
            program.set("u_albedo", glm::vec4(srgb_to_linear(glm::vec3(sm->albedo)), sm->albedo.a));
            program.set("u_vertex_color", sm->vertex_color_as_albedo ? 1 : 0);
            program.set("u_uv_flip", rows_up ? 1.0f : 0.0f);
            program.set("u_roughness", sm->roughness);
            program.set("u_emission", srgb_to_linear(sm->emission) * std::max(sm->emission_energy, 0.0f));
            program.set("u_unshaded", sm->unshaded ? 1 : 0);
            program.set("u_blend", sm->transparency == Transparency::AlphaBlend ? 1 : 0);
            program.set("u_alpha_cut", sm->alpha_cut);
            program.set("u_rim", std::max(sm->rim, 0.0f));
            program.set("u_rim_tint", std::clamp(sm->rim_tint, 0.0f, 1.0f));
        }
        program.set(GlProgram::MODEL, md.transform);
        program.set("u_normal_matrix", normal_matrix);
        set_lights(program, item.lights);
        device.state().apply(standard_state(*sm));
        if (device.draw(program, *array)) ++stats->surfaces;
        return;
    }
    const auto* shm = dynamic_cast<const ShaderMaterial*>(item.material);
    if (shm == nullptr) return;
    GlProgram& program = shaders.material(shm->shader, shm->defines);
    frame_values(program);
    ProgramState& ps = programs[&program];
    const MeshInstance& instance = *md.instance;
    // Unlike a standard material, the instance counts here too, because it can bring parameters of
    // its own.
    if (ps.material != shm || ps.instance != &instance) {
        // The order is what makes overrides work: material values first, leftovers of the last
        // instance next, this instance's values last. Say the material sets glow to 1, the last
        // instance set glow to 3 and tint to red, and this one sets neither: glow returns to 1 and
        // tint goes to zero.
        for (const auto& [name, value] : shm->parameters.entries()) set_value(program, name, value);
        // A parameter the last instance set and this one does not falls back to the material's
        // value (set just above), or to zero.
        for (const auto& [name, zero] : ps.instance_values) {
            if (instance.instance_parameter(name) == nullptr && shm->parameters.find(name) == nullptr) {
                set_value(program, name, zero);
            }
        }
        ps.instance_values.clear();
        for (const auto& [name, value] : instance.instance_parameters().entries()) {
            set_value(program, name, value);
            // Keeps the zero rather than the value, as the list serves only to wipe the parameter
            // for the next instance.
            ps.instance_values.emplace_back(name, zero_like(value));
        }
        ps.material = shm;
        ps.instance = &instance;
    }
    program.set(GlProgram::MODEL, md.transform);
    program.set("u_normal_matrix", normal_matrix);
    set_lights(program, item.lights);
    device.state().apply(shader_state(*shm));
    if (device.draw(program, *array)) ++stats->surfaces;
}

// ---- One pass: ambient occlusion -------------------------------------------------------------

bool SceneRenderer::Impl::ao_wanted(const SceneTargets& t) const {
    // The targets are part of the question: a set whose occlusion targets failed to be made is
    // drawn without occlusion rather than not at all.
    return env->ssao_enabled && env->ssao_intensity > 0.0f && t.scene.depth_texture() != nullptr &&
           t.ao.valid() && t.ao_blur.valid();
}

// From the depth in `t.scene`, into t.ao_blur.
void SceneRenderer::Impl::draw_ao(SceneTargets& t) {
    // Used below without a null check, so callers have to ask ao_wanted first. With multisampling
    // the depth must also have been resolved into `t.scene` before this.
    const GlTexture* depth = t.scene.depth_texture();
    DrawState post;
    post.depth_test = DepthTest::Off;
    post.depth_write = false;
    post.cull = CullMode::None;
    device.bind_framebuffer(t.ao);
    device.state().apply(post);
    ssao->set("u_projection", plan.projection);
    // Lets the shader go back from a depth value to a position in front of the camera.
    ssao->set("u_inverse_projection", glm::inverse(plan.projection));
    ssao->set("u_radius", std::max(env->ssao_radius, 0.01f));
    ssao->set("u_intensity", std::clamp(env->ssao_intensity, 0.0f, 1.0f));
    device.bind_texture(ssao->sampler_unit("u_depth"), *depth);
    device.draw(*ssao, triangle);

    // The raw occlusion is read while the blurred one is written. That takes a second target, as
    // GL does not allow sampling a texture that is being drawn into.
    device.bind_framebuffer(t.ao_blur);
    device.bind_texture(blur->sampler_unit("u_source"), *t.ao.color_texture(0));
    device.bind_texture(blur->sampler_unit("u_depth"), *depth);
    // The step between texels of the half-size target, not of the scene: (1/640, 1/360) for a 1280
    // x 720 scene.
    blur->set("u_texel", 1.0f / glm::vec2(t.ao.width(), t.ao.height()));
    device.draw(*blur, triangle);
}

// With only the opaque surfaces drawn: occlusion from their depth alone, laid onto their
// picture in the draw target, so the see-through surfaces drawn next (a pane, the hand and the
// depth it lays down to show only its near side) neither darken what lies under them nor are
// darkened by it. False, with nothing changed, when there is no room to keep the opaque
// picture apart from the target; the composite then darkens the finished picture instead.
bool SceneRenderer::Impl::ao_under_see_through(SceneTargets& t, bool unpremultiply) {
    const GlTexture* opaque = nullptr;
    if (t.multisampled.valid()) {
        // The draw target keeps its samples and depth; `scene` holds the resolved opaque
        // picture until the final resolve overwrites it.
        if (!t.multisampled.resolve_into(t.scene, true)) return false;
        opaque = t.scene.color_texture(0);
    } else {
        // Without multisampling the draw target is `scene` itself, and its colour cannot be read
        // while it is drawn into. The copy supplies the colour to read.
        std::string error;
        GlFramebuffer* copy = targets.opaque_copy(t, error);
        if (copy == nullptr) {
            report("Verdeckungskopie: " + error);
            return false;
        }
        if (!t.scene.resolve_into(*copy)) return false;
        opaque = copy->color_texture(0);
    }
    if (opaque == nullptr) return false;
    draw_ao(t);

    // draw_ao has left its blur target bound, so the draw target is bound once more, both for this
    // step and for the see-through surfaces that follow.
    device.bind_framebuffer(t.draw_target());
    device.state().set_scissor(std::nullopt);
    DrawState post;
    post.depth_test = DepthTest::Off;
    // The depth of the opaque surfaces has to survive this full-screen draw, or the see-through
    // surfaces would no longer be hidden behind them.
    post.depth_write = false;
    post.cull = CullMode::None;
    device.state().apply(post);
    device.bind_texture(ao_apply->sampler_unit("u_scene"), *opaque);
    device.bind_texture(ao_apply->sampler_unit("u_ao"), *t.ao_blur.color_texture(0));
    ao_apply->set("u_unpremultiply", unpremultiply ? 1 : 0);
    device.draw(*ao_apply, triangle);
    last_program = nullptr;  // the units just used may be a surface program's: bind them again
    return true;
}

// ---- One pass: the whole of it ---------------------------------------------------------------

bool SceneRenderer::draw_frame(const Node& root, glm::ivec2 output_size, GlFramebuffer* target,
                               bool transparent) {
    if (output_size.x <= 0 || output_size.y <= 0) return false;
    Impl& impl = *_impl;
    GlDevice& device = *_device;
    // A copy, not a reference: the device's counters run on from frame to frame, and finish_stats
    // subtracts these starting values to get this frame's share.
    const GlStats before = device.stats();
    const std::int64_t skinned_before = impl.skins.skinned();
    const std::int64_t cpu_before = impl.skins.skinned_on_cpu();
    const FramePlan& plan = this->plan(root, output_size);
    const Environment& env = plan.environment;
    _stats = RenderStats{};

    auto bind_output = [&] {
        if (target != nullptr) {
            device.bind_framebuffer(*target);
        } else {
            device.bind_screen(output_size.x, output_size.y);
        }
        device.state().set_scissor(std::nullopt);
    };
    // What the output stores: sRGB values the shaders encode, or linear light GL encodes.
    const bool output_encodes = target != nullptr && target->srgb();
    auto finish_stats = [&] {
        const GlStats& after = device.stats();
        _stats.draw_calls = after.draw_calls - before.draw_calls;
        _stats.primitives = after.primitives - before.primitives;
        // A total for the whole device at this moment, unlike the differences around it.
        _stats.video_memory_bytes = device.memory_bytes();
        _stats.skinned_surfaces = static_cast<int>(impl.skins.skinned() - skinned_before);
        _stats.skinned_on_cpu = static_cast<int>(impl.skins.skinned_on_cpu() - cpu_before);
    };

    // A scene without a camera still counts as drawn: the output shows the background alone. The
    // colour skips the composite, so it is converted here only if the target encodes sRGB itself.
    // No pass is begun, so nothing is trimmed either.
    if (!plan.has_camera) {
        bind_output();
        const glm::vec3 bg = output_encodes ? srgb_to_linear(env.background_color) : env.background_color;
        device.clear(glm::vec4(bg, transparent ? 0.0f : 1.0f), 1.0f);
        finish_stats();
        return true;
    }

    // Sets the sun and the pass number that draw_shadows reads, and draw_shadows sets the sun map
    // that draw_item's programs read, so these calls cannot change places.
    impl.begin_pass(_time, _stats);
    impl.draw_shadows(_quality, output_size);

    // The inner size before scaling up to the output: 1920 x 1080 at 0.75 gives 1440 x 810. A side
    // that rounds to 0 is raised to 1, as a framebuffer needs some area.
    const glm::ivec2 scene_size = glm::max(
        glm::ivec2(glm::round(glm::vec2(output_size) * _quality.scale)), glm::ivec2(1));
    std::string error;
    SceneTargets* targets = impl.targets.scene(scene_size, _quality.msaa, impl.pass, error);
    // May report a problem although `targets` is usable, for example when the multisampled target
    // failed. The frame then goes on without that part.
    impl.report(error.empty() ? error : "Szenenziel: " + error);
    if (targets == nullptr) return false;

    device.bind_framebuffer(targets->draw_target());
    device.state().set_scissor(std::nullopt);
    {
        // Cleared to the light that the composite turns back into the background colour,
        // squeezed as every colour of the scene target (see store_scene_color in standard.glsl).
        glm::vec3 bg = srgb_to_linear(env.background_color);
        // Undoes the composite backwards: the curve first, then the exposure, then the squeeze. A
        // grey of linear value 0.5 becomes about 0.356, with exposure 2 about 0.178, and squeezed
        // 0.178 / 1.178, about 0.151.
        if (impl.filmic) bg = {untonemap(bg.r), untonemap(bg.g), untonemap(bg.b)};
        bg /= impl.exposure;
        // All three channels are divided by the same number, taken from the largest, so the hue is
        // kept while the result stays below 1.
        bg /= 1.0f + std::max({bg.r, bg.g, bg.b, 0.0f});
        device.clear(transparent ? glm::vec4(0.0f) : glm::vec4(bg, 1.0f), 1.0f);
    }
    for (const DrawItem& item : plan.opaque) impl.draw_item(item);
    // Occlusion comes from the opaque surfaces' depth alone. With nothing see-through in the
    // frame the composite lays it on for free; otherwise it goes onto the opaque picture before
    // the see-through surfaces are drawn over it.
    const bool ao_wanted = impl.ao_wanted(*targets);
    // The occlusion step runs only if there is something see-through, because of the order of the
    // conditions. When it fails, the result is false and the composite lays occlusion on at the
    // end.
    const bool ao_before = ao_wanted && !plan.transparent.empty() &&
                           impl.ao_under_see_through(*targets, transparent);
    for (const DrawItem& item : plan.transparent) impl.draw_item(item);
    // Replaces the opaque picture that ao_under_see_through may have resolved earlier, so the
    // composite reads the finished one.
    if (targets->multisampled.valid()) targets->multisampled.resolve_into(targets->scene, true);

    // Occlusion is applied once: either already under the see-through surfaces, or here from the
    // final depth.
    const bool ao_on = ao_wanted && !ao_before;
    if (ao_on) impl.draw_ao(*targets);

    // ---- Composite onto the output, at the output's size ----
    bind_output();
    const GlTexture* scene_depth = targets->scene.depth_texture();
    const bool output_depth = target == nullptr || target->has_depth();
    DrawState composite_state;
    // Always rather than Off, because GL writes no depth while the depth test is disabled, and the
    // composite has the scene's depth to pass on.
    composite_state.depth_test = output_depth ? DepthTest::Always : DepthTest::Off;
    composite_state.depth_write = output_depth;
    composite_state.cull = CullMode::None;
    device.state().apply(composite_state);
    GlProgram& composite = *impl.composite;
    device.bind_texture(composite.sampler_unit("u_scene"), *targets->scene.color_texture(0));
    device.bind_texture(composite.sampler_unit("u_depth"), scene_depth != nullptr ? *scene_depth : impl.white_r8);
    device.bind_texture(composite.sampler_unit("u_ao"),
                        ao_on ? *targets->ao_blur.color_texture(0) : impl.white_r8);
    composite.set("u_ao_on", ao_on ? 1 : 0);
    composite.set("u_filmic", impl.filmic ? 1 : 0);
    composite.set("u_exposure", impl.exposure);
    composite.set("u_unpremultiply", transparent ? 1 : 0);
    // Without a scene depth texture the white texture is bound instead, and the shader is told not
    // to use it as depth.
    composite.set("u_write_depth", output_depth && scene_depth != nullptr ? 1 : 0);
    // Encoding has to happen exactly once, so the shader leaves it to GL when the target is an
    // sRGB one.
    composite.set("u_encode_srgb", output_encodes ? 0 : 1);
    device.draw(composite, impl.triangle);

    // ---- Labels and sprites, sharp at the output's size ----
    if (_text != nullptr && (!plan.frame.labels.empty() || !plan.frame.sprites.empty())) {
        FrameView view;
        view.view = plan.view;
        view.projection = plan.projection;
        view.viewport = output_size;
        view.camera_position = plan.camera_position;
        view.encoding = output_encodes ? ColorEncoding::Linear : ColorEncoding::Srgb;
        // World matrices and textures are matched to labels and sprites by index, so the lists are
        // emptied and filled together.
        impl.labels.clear();
        impl.label_world.clear();
        for (const LabelDraw& l : plan.frame.labels) {
            impl.labels.push_back(l.label);
            impl.label_world.push_back(l.transform);
        }
        impl.sprites.clear();
        impl.sprite_world.clear();
        impl.sprite_textures.clear();
        for (const SpriteDraw& s : plan.frame.sprites) {
            impl.sprites.push_back(s.sprite);
            impl.sprite_world.push_back(s.transform);
            // Null tells the text drawer that the sprite names no texture, which differs from the
            // white texture that an empty material path gets.
            impl.sprite_textures.push_back(s.sprite->texture.empty() ? nullptr
                                                                     : impl.texture(s.sprite->texture).first);
        }
        if (!impl.sprites.empty()) _text->draw_sprites(view, impl.sprites, impl.sprite_world, impl.sprite_textures);
        if (!impl.labels.empty()) _text->draw_labels(view, impl.labels, impl.label_world);
    }
    // Called after the text pass, so that its draw calls are counted as well.
    finish_stats();
    return true;
}

}  // namespace fellnest
