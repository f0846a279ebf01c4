#include "engine/render/text_draw.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/shader_source.h"
#include "engine/render/label_3d.h"
#include "engine/render/sprite_3d.h"
#include "engine/text/font_files.h"

namespace fellnest {

namespace {

constexpr std::size_t INITIAL_VERTEX_BYTES = 64 * 1024;

float srgb_to_linear(float c) {
    if (!(c > 0.0f)) return 0.0f;  // NaN too
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float linear_to_srgb(float c) {
    if (!(c > 0.0f)) return 0.0f;
    if (c >= 1.0f) return 1.0f;
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

glm::vec3 srgb_to_linear(glm::vec3 c) { return {srgb_to_linear(c.r), srgb_to_linear(c.g), srgb_to_linear(c.b)}; }

bool finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

float unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// An sRGB colour with straight alpha, lit by `light` (linear), in the encoding of the target.
glm::vec4 to_target(glm::vec4 srgb, glm::vec3 light, ColorEncoding encoding) {
    glm::vec3 linear = srgb_to_linear(glm::vec3(srgb)) * light;
    if (encoding == ColorEncoding::Srgb) {
        linear = {linear_to_srgb(linear.r), linear_to_srgb(linear.g), linear_to_srgb(linear.b)};
    }
    return {linear, unit(srgb.a)};
}

// A node's transform with its rotation replaced by the camera's, keeping where it stands and
// how it is scaled: the picture then lies in the view plane, upright on the screen.
glm::mat4 facing_camera(const glm::mat4& world, const glm::mat4& view) {
    const glm::mat3 camera = glm::transpose(glm::mat3(view));  // the view's rotation, undone
    glm::mat4 m(1.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const float scale = glm::length(glm::vec3(world[axis]));
        m[axis] = glm::vec4(glm::normalize(camera[axis]) * scale, 0.0f);
    }
    m[3] = world[3];
    return m;
}

// The shift, in normalised device coordinates, that moves the model's origin (the corner of a
// label's texel grid) onto the nearest pixel corner of the viewport. Only a picture parallel to the
// screen has all its vertices at one clip w, where this shift is the same for every one of them.
glm::vec2 pixel_snap(const glm::mat4& view_projection, const glm::mat4& model, glm::ivec2 viewport) {
    if (viewport.x <= 0 || viewport.y <= 0) return {0.0f, 0.0f};
    const glm::vec4 clip = view_projection * model * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    if (!(clip.w > 0.0f)) return {0.0f, 0.0f};
    const glm::vec2 size(viewport);
    const glm::vec2 pixels = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * size;
    const glm::vec2 snapped = glm::round(pixels);
    const glm::vec2 shift = (snapped - pixels) / size * 2.0f;
    return finite(shift) ? shift : glm::vec2(0.0f);
}

// Screen pixels per metre at the world point `p`, across the view plane; 0 when it is behind
// the camera or the view has no size.
float screen_pixels_per_metre(const FrameView& view, glm::vec3 p) {
    if (view.viewport.y <= 0) return 0.0f;
    const glm::vec4 clip = view.projection * view.view * glm::vec4(p, 1.0f);
    if (!(clip.w > 0.0f)) return 0.0f;
    return 0.5f * static_cast<float>(view.viewport.y) * std::abs(view.projection[1][1]) / clip.w;
}

// The size to rasterise a label at: its size on the screen rounded up to a step of a short
// ladder (each about an eighth above the last), so that a label moving in depth comes back to the
// same few sizes; never above the size the label asks for, and never below a legible minimum.
int raster_size(int full, float on_screen) {
    constexpr int SMALLEST = 6;
    if (!(on_screen < static_cast<float>(full))) return full;  // NaN too
    int size = SMALLEST;
    while (static_cast<float>(size) < on_screen) {
        size = std::max(size + 1, static_cast<int>(std::ceil(static_cast<float>(size) * 1.125f)));
    }
    return std::min(size, full);
}

// Labels and sprites blend over the scene and leave its depth alone: they are thin and
// translucent at their edges, and writing depth would cut holes in what is drawn behind later.
DrawState scene_state(bool over_everything, bool both_sides) {
    DrawState state;
    state.blend = BlendMode::Premultiplied;
    state.depth_test = over_everything ? DepthTest::Off : DepthTest::LessEqual;
    state.depth_write = false;
    state.cull = both_sides ? CullMode::None : CullMode::Back;
    return state;
}

}  // namespace

struct TextRenderer::Face {
    Font font;
    GlyphAtlas atlas{font};
    Typesetter typesetter{atlas};
    AtlasTextures textures;
};

// A run of vertices drawn with one texture.
struct TextRenderer::Segment {
    int first = 0;
    int count = 0;
    const GlTexture* texture = nullptr;  // for sprites; labels use their face's page
    int page = -1;
};

// One label or sprite, ready to draw.
struct TextRenderer::Item {
    glm::mat4 model{1.0f};
    glm::vec2 snap{0.0f};
    glm::vec4 color{1.0f};
    glm::vec4 outline{0.0f};
    float opacity = 1.0f;
    float depth = 0.0f;  // view-space z of the origin: more negative is farther
    bool over_everything = false;
    DrawState state;
    std::uint32_t first_segment = 0;
    std::uint32_t segment_count = 0;
};

TextRenderer::TextRenderer(GlDevice& device) : _device(device) {}

TextRenderer::~TextRenderer() = default;

std::unique_ptr<TextRenderer> TextRenderer::create(GlDevice& device, const std::filesystem::path& res_dir,
                                                   std::string& error) {
    error.clear();
    std::unique_ptr<TextRenderer> r(new TextRenderer(device));
    const auto load_face = [&](std::unique_ptr<Face>& face, const char* primary, const char* fallback) {
        face = std::make_unique<Face>();
        return face->font.add_face((res_dir / primary).string(), &error) &&
               face->font.add_face((res_dir / fallback).string(), &error);
    };
    if (!load_face(r->_regular, FONT_REGULAR, FONT_FALLBACK_REGULAR) ||
        !load_face(r->_bold, FONT_BOLD, FONT_FALLBACK_BOLD)) {
        return nullptr;
    }
    const auto load_program = [&](GlProgram& program, const char* file) {
        ShaderSource source;
        if (!load_shader_file(res_dir / "shaders" / file, source, error)) return false;
        program = GlProgram::compile(device, source, error);
        return error.empty() && program.valid();
    };
    if (!load_program(r->_text_program, "text.glsl") || !load_program(r->_sprite_program, "sprite.glsl")) {
        if (error.empty()) error = "Text-Shader lassen sich nicht übersetzen";
        return nullptr;
    }
    r->_vertex_buffer = GlBuffer::create(device, BufferKind::Vertex, BufferUsage::Stream, INITIAL_VERTEX_BYTES);
    const VertexLayout layout =
        VertexLayout::interleaved({{VertexAttribute::Position, 2}, {VertexAttribute::Uv, 2}});
    r->_vertex_array =
        GlVertexArray::create(device, {{&r->_vertex_buffer, layout}}, nullptr, IndexType::UInt16, error);
    if (!r->_vertex_array.valid()) return nullptr;
    return r;
}

TextRenderer::Face& TextRenderer::face(FontWeight weight) {
    return weight == FontWeight::Bold ? *_bold : *_regular;
}

Typesetter& TextRenderer::typesetter(FontWeight weight) { return face(weight).typesetter; }

GlyphAtlas& TextRenderer::atlas(FontWeight weight) { return face(weight).atlas; }

void TextRenderer::upload(Face& f) {
    const AtlasUploadStats sent = f.textures.sync(_device, f.atlas);
    _uploads.uploads += sent.uploads;
    _uploads.texels += sent.texels;
}

void TextRenderer::append_quads(const TextBlock& block, int page) {
    for (const GlyphQuad& q : block.quads) {
        if (q.page != page) continue;
        // Top-left, bottom-left, bottom-right, then top-left, bottom-right, top-right: counter-
        // clockwise once y points up, as it does in the scene and on the screen.
        _vertices.push_back({q.x0, q.y0, q.u0, q.v0});
        _vertices.push_back({q.x0, q.y1, q.u0, q.v1});
        _vertices.push_back({q.x1, q.y1, q.u1, q.v1});
        _vertices.push_back({q.x0, q.y0, q.u0, q.v0});
        _vertices.push_back({q.x1, q.y1, q.u1, q.v1});
        _vertices.push_back({q.x1, q.y0, q.u1, q.v0});
    }
}

void TextRenderer::add_block_segments(const TextBlock& block, Item& item) {
    item.first_segment = static_cast<std::uint32_t>(_segments.size());
    // Few pages exist (one per size range filled), so a pass per page costs little and keeps the
    // draws to one per page per label.
    int last_page = -1;
    for (const GlyphQuad& q : block.quads) last_page = std::max(last_page, q.page);
    for (int page = 0; page <= last_page; ++page) {
        const int first = static_cast<int>(_vertices.size());
        append_quads(block, page);
        const int count = static_cast<int>(_vertices.size()) - first;
        if (count > 0) _segments.push_back({first, count, nullptr, page});
    }
    item.segment_count = static_cast<std::uint32_t>(_segments.size()) - item.first_segment;
}

void TextRenderer::stream_vertices() {
    _vertex_buffer.stream(_vertices.data(), _vertices.size() * sizeof(QuadVertex));
    _vertex_array.set_count(static_cast<int>(_vertices.size()));
}

void TextRenderer::begin_batch() {
    _vertices.clear();
    _segments.clear();
    _items.clear();
    _order.clear();
}

void TextRenderer::draw_items(const FrameView& view, GlProgram& program, Face* text_face) {
    if (_items.empty()) return;
    if (text_face != nullptr) upload(*text_face);
    stream_vertices();
    _order.resize(_items.size());
    for (std::uint32_t i = 0; i < _order.size(); ++i) _order[i] = i;
    // Back to front, so that nearer translucent pictures cover farther ones; those drawn over
    // everything come last of all. Stable, so equal depths keep the caller's order.
    std::stable_sort(_order.begin(), _order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Item& x = _items[a];
        const Item& y = _items[b];
        if (x.over_everything != y.over_everything) return !x.over_everything;
        return x.depth < y.depth;
    });
    const glm::mat4 view_projection = view.projection * view.view;
    program.set(GlProgram::VIEW_PROJECTION, view_projection);
    const bool text = text_face != nullptr;
    const int unit = std::max(0, program.sampler_unit(text ? "u_atlas" : "u_picture"));
    if (!text) program.set("u_encode_srgb", view.encoding == ColorEncoding::Srgb ? 1.0f : 0.0f);
    const auto draw_segments = [&](const Item& item) {
        for (std::uint32_t s = item.first_segment; s < item.first_segment + item.segment_count; ++s) {
            const Segment& segment = _segments[s];
            const GlTexture* texture = segment.texture;
            if (text) {
                // A block laid out with another weight's typesetter may name pages this face lacks.
                if (segment.page >= static_cast<int>(text_face->textures.pages.size())) continue;
                texture = &text_face->textures.pages[static_cast<std::size_t>(segment.page)];
            }
            if (texture == nullptr || !texture->valid()) continue;
            _device.bind_texture(unit, *texture);
            _device.draw_range(program, _vertex_array, Primitive::Triangles, segment.first, segment.count);
        }
    };
    for (std::uint32_t index : _order) {
        const Item& item = _items[index];
        program.set(GlProgram::MODEL, item.model);
        program.set("u_snap", item.snap);
        _device.state().apply(item.state);
        if (!text) {
            program.set("u_tint", glm::vec4(glm::vec3(item.color), item.opacity));
            draw_segments(item);
            continue;
        }
        program.set("u_opacity", item.opacity);
        if (item.outline.a > 0.0f) {
            // Every outline of the text first, then every fill: close letters overlap in their
            // outlines, and a neighbour's outline must not cut into a letter drawn before it.
            program.set("u_color", glm::vec4(glm::vec3(item.color), 0.0f));
            program.set("u_outline_color", item.outline);
            draw_segments(item);
        }
        program.set("u_color", item.color);
        program.set("u_outline_color", glm::vec4(0.0f));
        draw_segments(item);
    }
}

void TextRenderer::add_label(const FrameView& view, const Label3D* label, const glm::mat4& world,
                             glm::vec3 light) {
    if (label == nullptr || label->text.empty()) return;
    const float opacity = unit(label->modulate.a);
    if (opacity <= 0.0f || !(label->pixel_size > 0.0f) || !std::isfinite(label->pixel_size)) return;

    // A label far away is rasterised at the size it has on the screen, so that its glyphs are
    // not squeezed several texels into one pixel, which no filter of a single sample survives.
    const int full = std::clamp(label->font_size, 1, MAX_PIXEL_SIZE);
    const float world_scale = std::max(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])));
    const float em_metres = label->pixel_size * static_cast<float>(full) * world_scale;
    const int size = raster_size(full, em_metres * screen_pixels_per_metre(view, glm::vec3(world[3])));
    const float shrink = static_cast<float>(size) / static_cast<float>(full);

    TextStyle style;
    style.size = size;
    style.outline = static_cast<float>(std::max(0, label->outline_size)) * shrink;
    style.align = TextAlign::Center;
    _regular->typesetter.layout(label->text, style, _block);
    if (_block.quads.empty()) return;

    const glm::mat4 placed = label->billboard ? facing_camera(world, view.view) : world;
    // Text pixels run right and down from the block's corner; the label's plane has y up and its
    // origin in the block's middle. An em stays pixel_size * font_size metres at any raster size.
    const float s = label->pixel_size / shrink;
    const glm::mat4 model =
        glm::translate(glm::scale(placed, glm::vec3(s, -s, s)),
                       glm::vec3(-0.5f * _block.metrics.width, -0.5f * _block.metrics.height, 0.0f));
    const glm::vec3 lit = label->shaded ? light : glm::vec3(1.0f);

    Item item;
    item.model = model;
    if (label->billboard) item.snap = pixel_snap(view.projection * view.view, model, view.viewport);
    item.color = to_target({glm::vec3(label->modulate), 1.0f}, lit, view.encoding);
    item.outline =
        style.outline > 0.0f ? to_target(label->outline_modulate, lit, view.encoding) : glm::vec4(0.0f);
    item.opacity = opacity;
    item.depth = (view.view * world[3]).z;
    item.over_everything = label->no_depth_test;
    item.state = scene_state(label->no_depth_test, label->double_sided || label->billboard);
    add_block_segments(_block, item);
    _items.push_back(item);
}

void TextRenderer::add_sprite(const FrameView& view, const Sprite3D* sprite, const glm::mat4& world,
                              const GlTexture* texture, glm::vec3 light) {
    if (sprite == nullptr || texture == nullptr || !texture->valid()) return;
    const float opacity = unit(sprite->opacity);
    if (opacity <= 0.0f || !(sprite->pixel_size > 0.0f) || !std::isfinite(sprite->pixel_size)) return;

    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    const glm::mat4 placed = sprite->billboard ? facing_camera(world, view.view) : world;
    const float s = sprite->pixel_size;
    const glm::mat4 model =
        glm::translate(glm::scale(placed, glm::vec3(s, -s, s)), glm::vec3(-0.5f * w, -0.5f * h, 0.0f));
    const glm::vec3 lit = sprite->shaded ? light : glm::vec3(1.0f);

    Item item;
    item.model = model;
    if (sprite->billboard) item.snap = pixel_snap(view.projection * view.view, model, view.viewport);
    // The shader multiplies linear light from the picture, so the tint goes in linear; the shader
    // encodes the product for an sRGB target itself.
    item.color = glm::vec4(srgb_to_linear(sprite->tint) * lit, 1.0f);
    item.opacity = opacity;
    item.depth = (view.view * world[3]).z;
    item.over_everything = sprite->no_depth_test;
    item.state = scene_state(sprite->no_depth_test, sprite->double_sided || sprite->billboard);
    item.first_segment = static_cast<std::uint32_t>(_segments.size());
    item.segment_count = 1;
    const int first = static_cast<int>(_vertices.size());
    _vertices.push_back({0.0f, 0.0f, 0.0f, 0.0f});
    _vertices.push_back({0.0f, h, 0.0f, 1.0f});
    _vertices.push_back({w, h, 1.0f, 1.0f});
    _vertices.push_back({0.0f, 0.0f, 0.0f, 0.0f});
    _vertices.push_back({w, h, 1.0f, 1.0f});
    _vertices.push_back({w, 0.0f, 1.0f, 0.0f});
    _segments.push_back({first, 6, texture, -1});
    _items.push_back(item);
}

void TextRenderer::draw_labels(const FrameView& view, std::span<const Label3D* const> labels,
                               std::span<const glm::mat4> world, std::span<const glm::vec3> light) {
    assert(labels.size() == world.size());
    const std::size_t count = std::min(labels.size(), world.size());
    begin_batch();
    for (std::size_t i = 0; i < count; ++i) {
        add_label(view, labels[i], world[i], i < light.size() ? light[i] : glm::vec3(1.0f));
    }
    draw_items(view, _text_program, _regular.get());
}

void TextRenderer::draw_labels(const FrameView& view, std::span<const LabelDraw> labels,
                               std::span<const glm::vec3> light) {
    begin_batch();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        add_label(view, labels[i].label, labels[i].transform, i < light.size() ? light[i] : glm::vec3(1.0f));
    }
    draw_items(view, _text_program, _regular.get());
}

void TextRenderer::draw_sprites(const FrameView& view, std::span<const Sprite3D* const> sprites,
                                std::span<const glm::mat4> world, std::span<const GlTexture* const> textures,
                                std::span<const glm::vec3> light) {
    assert(sprites.size() == world.size() && sprites.size() == textures.size());
    const std::size_t count = std::min({sprites.size(), world.size(), textures.size()});
    begin_batch();
    for (std::size_t i = 0; i < count; ++i) {
        add_sprite(view, sprites[i], world[i], textures[i], i < light.size() ? light[i] : glm::vec3(1.0f));
    }
    draw_items(view, _sprite_program, nullptr);
}

void TextRenderer::draw_sprites(const FrameView& view, std::span<const SpriteDraw> sprites,
                                std::span<const GlTexture* const> textures, std::span<const glm::vec3> light) {
    assert(sprites.size() == textures.size());
    const std::size_t count = std::min(sprites.size(), textures.size());
    begin_batch();
    for (std::size_t i = 0; i < count; ++i) {
        add_sprite(view, sprites[i].sprite, sprites[i].transform, textures[i],
                   i < light.size() ? light[i] : glm::vec3(1.0f));
    }
    draw_items(view, _sprite_program, nullptr);
}

void TextRenderer::draw_text_2d(const TextBlock& block, FontWeight weight, glm::vec2 position,
                                const TextPaint& paint, const Canvas2D& canvas) {
    const float opacity = unit(paint.opacity);
    if (block.quads.empty() || opacity <= 0.0f || canvas.viewport.x <= 0 || canvas.viewport.y <= 0) return;
    begin_batch();
    FrameView view;
    view.projection = glm::ortho(0.0f, static_cast<float>(canvas.viewport.x), static_cast<float>(canvas.viewport.y),
                                 0.0f, -1.0f, 1.0f);
    view.viewport = canvas.viewport;
    view.encoding = canvas.encoding;
    Item item;
    // Whole pixels: the layout already puts every glyph on whole pixels of the block.
    const glm::vec2 corner = finite(position) ? glm::round(position) : glm::vec2(0.0f);
    item.model = glm::translate(glm::mat4(1.0f), glm::vec3(corner, 0.0f));
    item.color = to_target(paint.color, glm::vec3(1.0f), canvas.encoding);
    item.outline = to_target(paint.outline_color, glm::vec3(1.0f), canvas.encoding);
    item.opacity = opacity;
    item.over_everything = true;
    item.state = scene_state(true, true);
    add_block_segments(block, item);
    _items.push_back(item);
    draw_items(view, _text_program, &face(weight));
}

void TextRenderer::draw_text_2d(std::string_view text, const TextStyle& style, FontWeight weight,
                                glm::vec2 position, const TextPaint& paint, const Canvas2D& canvas) {
    face(weight).typesetter.layout(text, style, _block);
    draw_text_2d(_block, weight, position, paint, canvas);
}

}  // namespace fellnest
