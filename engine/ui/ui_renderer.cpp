/*
 * Turns a draw list into clipped quads on the CPU, groups them into batches and draws those by
 * index range. draw() refreshes the atlas pages, then picks the list's slot, and build() runs only
 * if that slot holds another list or version. The box, image and text commands first settle the
 * batch and then append their vertices, so a quad counts towards the last batch. One index buffer
 * serves all slots and grows with the largest list. Textures of pictures are found during the draw
 * itself, by the address of the picture.
 */
#include "engine/ui/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/atlas_textures.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/gl_framebuffer.h"
#include "engine/render/gl/shader_source.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/typesetter.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_image.h"

namespace fellnest {

namespace {

// The shader's modes (ui_box.glsl).
constexpr float MODE_BOX = 0.0f;
constexpr float MODE_IMAGE = 1.0f;
constexpr float MODE_GLYPH = 2.0f;    // + 1 for bold
constexpr float MODE_OUTLINE = 4.0f;  // + 1 for bold

constexpr int INITIAL_QUADS = 1024;
constexpr int TRIM_EVERY = 120;  // draws between sweeps for pictures nobody holds

std::uint8_t byte_of(float v) {
    if (!(v > 0.0f)) return 0;  // NaN too
    if (v >= 1.0f) return 255;
    // Adding a half rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. The checks above
    // keep the cast within a byte.
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace

// Three groups of four floats and three of four bytes make 48 + 12 = 60 bytes. The order must
// match the attribute list in make_slot(), and a change here needs the same change in the shader's
// inputs.
struct UiRenderer::Vertex {
    float position[4];  // target pixels; the same point from the box's centre
    float shape[4];     // half width, half height, corner radius, border width
    float uv[4];        // texture coordinates or shadow offset; shadow size; mode
    std::uint8_t color[4];
    std::uint8_t border[4];
    std::uint8_t shadow[4];
};

// The cached texture of one picture. The weak owner lets the cache notice the picture's death
// without keeping it alive.
struct UiRenderer::Picture {
    std::weak_ptr<const UiImage> owner;
    std::uint64_t version = 0;
    GlTexture texture;
};

// A type of its own, so that the header can declare it by name without including the atlas
// textures.
struct UiRenderer::Pages : AtlasTextures {};

namespace {

struct Colors {
    std::uint8_t fill[4]{};
    std::uint8_t border[4]{};
    std::uint8_t shadow[4]{};
};

void put(std::uint8_t (&out)[4], glm::vec4 c, float opacity) {
    out[0] = byte_of(c.r);
    out[1] = byte_of(c.g);
    out[2] = byte_of(c.b);
    // Opacity scales alpha alone: alpha 0.5 at opacity 0.5 gives 0.25, stored as 64. The colour
    // channels stay straight, as they are in the list.
    out[3] = byte_of(c.a * opacity);
}

// One axis-aligned quad before clipping: its corners on the target and the values that vary
// linearly across it (the point seen from the box's centre, texture coordinates).
struct Quad {
    float x0, y0, x1, y1;
    float lx0, ly0, lx1, ly1;
    float u0, v0, u1, v1;
};

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

UiRenderer::UiRenderer(GlDevice& device, OwnedFonts& fonts)
    : _device(device), _fonts(fonts), _regular(std::make_unique<Pages>()), _bold(std::make_unique<Pages>()) {
    static_assert(sizeof(Vertex) == 60, "the vertex layout packs no padding");
}

// Defined here because the unique_ptr members need the complete Picture and Pages types to destroy
// them, and the header only declares those.
UiRenderer::~UiRenderer() = default;

std::unique_ptr<UiRenderer> UiRenderer::create(GlDevice& device, const std::filesystem::path& res_dir,
                                               OwnedFonts& fonts, std::string& error) {
    // Cleared first, since a text left over from an earlier call would be read below as a compile
    // failure.
    error.clear();
    std::unique_ptr<UiRenderer> r(new UiRenderer(device, fonts));
    ShaderSource source;
    if (!load_shader_file(res_dir / "shaders" / "ui_box.glsl", source, error)) return nullptr;
    r->_program = GlProgram::compile(device, source, error);
    if (!error.empty() || !r->_program.valid()) {
        if (error.empty()) error = "Oberflächen-Shader lässt sich nicht übersetzen";
        return nullptr;
    }
    r->_index_scratch.reserve(static_cast<std::size_t>(INITIAL_QUADS) * 6);
    // The indices have to exist before the slots, because each slot's vertex array is created over
    // this one shared buffer.
    r->ensure_indices(INITIAL_QUADS);
    for (Slot& slot : r->_slots) {
        if (!r->make_slot(slot, error)) return nullptr;
    }
    r->_program.set_sampler("u_regular", 0);
    r->_program.set_sampler("u_bold", 1);
    r->_program.set_sampler("u_image", 2);
    r->_vertices.reserve(static_cast<std::size_t>(INITIAL_QUADS) * 4);
    return r;
}

bool UiRenderer::make_slot(Slot& slot, std::string& error) {
    slot.vertices = GlBuffer::create(_device, BufferKind::Vertex, BufferUsage::Dynamic,
                                     sizeof(Vertex) * 4 * static_cast<std::size_t>(INITIAL_QUADS));
    // The attribute names serve only as locations here: Normal carries the shape, Weights the
    // border colour and Joints the shadow colour. The order is that of Vertex, and the stride
    // check below catches a layout that no longer adds up to its size.
    const VertexLayout layout = VertexLayout::interleaved({
        {VertexAttribute::Position, 4},
        {VertexAttribute::Normal, 4},
        {VertexAttribute::Uv, 4},
        {VertexAttribute::Color, 4, ComponentType::UByteNormalized},
        {VertexAttribute::Weights, 4, ComponentType::UByteNormalized},
        {VertexAttribute::Joints, 4, ComponentType::UByteNormalized},
    });
    if (layout.stride != sizeof(Vertex)) {
        error = "Vertex-Layout der Oberfläche passt nicht";
        return false;
    }
    slot.array = GlVertexArray::create(_device, {{&slot.vertices, layout}}, &_indices, IndexType::UInt32, error);
    slot.array.set_count(_index_quads * 6);
    slot.batches.reserve(64);
    return slot.array.valid();
}

void UiRenderer::ensure_indices(int quads) {
    if (quads <= _index_quads) return;
    // At least doubling keeps a slowly growing list from refilling the buffer again and again.
    // From 1024 quads, a need for 1500 gives 2048, while a need for 5000 gives exactly 5000.
    const int want = std::max({quads, _index_quads * 2, INITIAL_QUADS});
    _index_scratch.resize(static_cast<std::size_t>(want) * 6);
    for (int q = 0; q < want; ++q) {
        const std::uint32_t v = static_cast<std::uint32_t>(q) * 4;
        std::uint32_t* i = &_index_scratch[static_cast<std::size_t>(q) * 6];
        // Corners in the order top-left, top-right, bottom-right, bottom-left.
        i[0] = v;
        i[1] = v + 3;
        i[2] = v + 2;
        i[3] = v;
        i[4] = v + 2;
        i[5] = v + 1;
    }
    const std::size_t bytes = _index_scratch.size() * sizeof(std::uint32_t);
    if (!_indices.valid()) {
        _indices = GlBuffer::create(_device, BufferKind::Index, BufferUsage::Static, bytes, _index_scratch.data());
    } else {
        _indices.stream(_index_scratch.data(), bytes);
        // The slots share the buffer, so the larger index count is set on all of them, not just on
        // the one being built.
        for (Slot& slot : _slots) slot.array.set_count(want * 6);
    }
    _index_quads = want;
}

// ---- Textures -----------------------------------------------------------------------------

void UiRenderer::upload_pages(Pages& pages, bool bold) {
    _stats.texture_uploads += pages.sync(_device, _fonts.atlas(bold)).uploads;
}

const GlTexture* UiRenderer::picture_texture(const UiImage& image) {
    auto it = _pictures.find(&image);
    Picture* picture = it != _pictures.end() ? it->second.get() : nullptr;
    // The address may belong to a new picture where a dead one was.
    if (picture != nullptr && picture->owner.expired()) picture->version = 0;
    if (picture != nullptr && picture->version == image.version() && picture->texture.valid()) return &picture->texture;
    if (picture == nullptr) {
        picture = _pictures.emplace(&image, std::make_unique<Picture>()).first->second.get();
    }
    // This needs the picture to be owned by a shared_ptr, as from_image() and load() ensure.
    // Otherwise the owner would count as dead at once, and each lookup would upload again.
    picture->owner = image.weak_from_this();
    picture->version = image.version();
    // Premultiplied on the way, so that filtering never blends in the colour of clear texels.
    const Image& src = image.image();
    _premultiplied.resize(src.rgba.size());
    for (std::size_t i = 0; i + 3 < src.rgba.size(); i += 4) {
        const unsigned a = src.rgba[i + 3];
        for (int c = 0; c < 3; ++c) {
            // Adding 127 rounds the division to nearest: 200 at alpha 128 gives (25600 + 127) /
            // 255 = 100. The largest case, 255 at alpha 255, still gives 255.
            _premultiplied[i + c] = static_cast<std::uint8_t>((src.rgba[i + c] * a + 127) / 255);
        }
        _premultiplied[i + 3] = static_cast<std::uint8_t>(a);
    }
    TextureDesc desc;
    desc.width = src.width;
    desc.height = src.height;
    desc.format = TextureFormat::Rgba8;
    desc.filter = TextureFilter::Linear;
    std::string error;
    picture->texture = GlTexture::create_2d(_device, desc, _premultiplied.data(), error);
    ++_stats.texture_uploads;
    // After a failed creation the texture stays invalid, so the next draw tries again although the
    // version already matches.
    return picture->texture.valid() ? &picture->texture : nullptr;
}

void UiRenderer::forget_dead_pictures() {
    for (auto it = _pictures.begin(); it != _pictures.end();) {
        if (it->second->owner.expired()) {
            // Erasing the entry destroys its texture. The iterator has to come from erase(), since
            // the old one is no longer valid.
            it = _pictures.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- Quads --------------------------------------------------------------------------------

UiRenderer::Batch& UiRenderer::batch_for(int regular_page, int bold_page, const UiImage* image) {
    std::vector<Batch>& batches = *_batches;
    // Only the last batch may grow: painting order is drawing order.
    if (!batches.empty()) {
        Batch& b = batches.back();
        // A page of -1 or a null picture means no need, and matches anything. Glyphs of regular
        // page 0, bold page 2, a picture and a plain box can all share one batch; a glyph of
        // regular page 1 then starts the next.
        const bool fits = (regular_page < 0 || b.regular_page < 0 || b.regular_page == regular_page) &&
                          (bold_page < 0 || b.bold_page < 0 || b.bold_page == bold_page) &&
                          (image == nullptr || b.image == nullptr || b.image == image);
        if (fits) {
            if (regular_page >= 0) b.regular_page = regular_page;
            if (bold_page >= 0) b.bold_page = bold_page;
            if (image != nullptr) b.image = image;
            return b;
        }
    }
    Batch& b = batches.emplace_back();
    // A batch begins where the vertex list ends now, so it has to be opened before its first quad
    // is appended.
    b.first_quad = static_cast<int>(_vertices.size() / 4);
    b.regular_page = regular_page;
    b.bold_page = bold_page;
    b.image = image;
    return b;
}

namespace {

// Appends the quad cut to `clip`; false when nothing of it is left.
template <class Vertex>
bool append_clipped(std::vector<Vertex>& out, const Quad& q, const UiRect& clip, const float shape[4], float shadow_size,
                    float mode, const Colors& colors) {
    const float cx0 = std::max(q.x0, clip.x), cy0 = std::max(q.y0, clip.y);
    const float cx1 = std::min(q.x1, clip.right()), cy1 = std::min(q.y1, clip.bottom());
    // A quad that only touches the clip's edge has no area left and is dropped; the negated
    // comparisons also drop one whose own corners are NaN.
    if (!(cx0 < cx1) || !(cy0 < cy1)) return false;
    const float w = q.x1 - q.x0, h = q.y1 - q.y0;
    // The cut is turned into fractions of the full quad and applied to whatever varies across it.
    // A quad from 0 to 100 clipped at 25 gives tx0 = 0.25, so a local x running from -50 to 50
    // starts at -25. The rounded shape and the texture therefore stay in place and are cut, not
    // squeezed.
    const float tx0 = w > 0.0f ? (cx0 - q.x0) / w : 0.0f, tx1 = w > 0.0f ? (cx1 - q.x0) / w : 1.0f;
    const float ty0 = h > 0.0f ? (cy0 - q.y0) / h : 0.0f, ty1 = h > 0.0f ? (cy1 - q.y0) / h : 1.0f;
    const float lx0 = lerp(q.lx0, q.lx1, tx0), lx1 = lerp(q.lx0, q.lx1, tx1);
    const float ly0 = lerp(q.ly0, q.ly1, ty0), ly1 = lerp(q.ly0, q.ly1, ty1);
    const float u0 = lerp(q.u0, q.u1, tx0), u1 = lerp(q.u0, q.u1, tx1);
    const float v0 = lerp(q.v0, q.v1, ty0), v1 = lerp(q.v0, q.v1, ty1);
    auto corner = [&](float x, float y, float lx, float ly, float u, float v) {
        Vertex& vx = out.emplace_back();
        vx.position[0] = x;
        vx.position[1] = y;
        vx.position[2] = lx;
        vx.position[3] = ly;
        for (int i = 0; i < 4; ++i) vx.shape[i] = shape[i];
        vx.uv[0] = u;
        vx.uv[1] = v;
        vx.uv[2] = shadow_size;
        vx.uv[3] = mode;
        for (int i = 0; i < 4; ++i) {
            vx.color[i] = colors.fill[i];
            vx.border[i] = colors.border[i];
            vx.shadow[i] = colors.shadow[i];
        }
    };
    // Top-left, bottom-left, bottom-right, top-right (the index pattern's order).
    corner(cx0, cy0, lx0, ly0, u0, v0);
    corner(cx0, cy1, lx0, ly1, u0, v1);
    corner(cx1, cy1, lx1, ly1, u1, v1);
    corner(cx1, cy0, lx1, ly0, u1, v0);
    return true;
}

}  // namespace

void UiRenderer::add_box(const DrawCmd& cmd) {
    const BoxStyle& s = cmd.style;
    const UiRect& r = cmd.rect;
    const float half_w = r.w * 0.5f, half_h = r.h * 0.5f;
    // The quad reaches as far as the shadow does, and a pixel beyond for the edge's ramp.
    float reach = 1.0f;
    Colors colors;
    put(colors.fill, s.fill, cmd.opacity);
    if (s.draws_border()) put(colors.border, s.border_color, cmd.opacity);
    const bool shadow = s.draws_shadow();
    if (shadow) {
        put(colors.shadow, s.shadow_color, cmd.opacity);
        // The larger offset is applied on all four sides, which is simple and sufficient. A shadow
        // of size 8 offset by (0, 4) gives 1 + 8 + 4 = 13, so a box of 100 by 40 gets a quad of
        // 126 by 66.
        reach += s.shadow_size + std::max(std::abs(s.shadow_offset.x), std::abs(s.shadow_offset.y));
    }
    // Half sizes describe the box itself, not the enlarged quad; the shader needs the true edge to
    // measure distances from.
    const float shape[4] = {half_w, half_h, std::max(0.0f, s.corner_radius),
                            s.draws_border() ? std::max(0.0f, s.border_width) : 0.0f};
    // A box has no texture, so its coordinates carry the shadow offset. Both ends hold the same
    // value, which keeps it constant across the quad and through clipping.
    const Quad q{r.x - reach,  r.y - reach,      r.right() + reach, r.bottom() + reach,
                 -half_w - reach, -half_h - reach, half_w + reach,    half_h + reach,
                 shadow ? s.shadow_offset.x : 0.0f, shadow ? s.shadow_offset.y : 0.0f,
                 shadow ? s.shadow_offset.x : 0.0f, shadow ? s.shadow_offset.y : 0.0f};
    batch_for(-1, -1, nullptr);
    if (append_clipped(_vertices, q, cmd.clip, shape, shadow ? std::max(0.0f, s.shadow_size) : 0.0f, MODE_BOX, colors)) {
        ++_batches->back().quad_count;
    }
}

void UiRenderer::add_image(const DrawCmd& cmd) {
    const UiRect& r = cmd.rect;
    const float half_w = r.w * 0.5f, half_h = r.h * 0.5f;
    Colors colors;
    put(colors.fill, cmd.tint, cmd.opacity);
    const float shape[4] = {half_w, half_h, std::max(0.0f, cmd.style.corner_radius), 0.0f};
    const Quad q{r.x, r.y, r.right(), r.bottom(), -half_w, -half_h, half_w, half_h,
                 cmd.uv0.x, cmd.uv0.y, cmd.uv1.x, cmd.uv1.y};
    // Called before the append, as the quad is counted on the last batch. If clipping leaves
    // nothing, the batch may stay empty, and draw() passes over it.
    batch_for(-1, -1, cmd.image);
    if (append_clipped(_vertices, q, cmd.clip, shape, 0.0f, MODE_IMAGE, colors)) ++_batches->back().quad_count;
}

void UiRenderer::add_text(const DrawCmd& cmd) {
    const TextBlock& block = *cmd.text;
    const float bold = cmd.bold ? 1.0f : 0.0f;
    const std::size_t pages = cmd.bold ? _bold->pages.size() : _regular->pages.size();
    Colors colors;
    put(colors.fill, cmd.color, cmd.opacity);
    put(colors.border, cmd.outline_color, cmd.opacity);
    const float shape[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Tested on the stored byte, so an outline too faint to reach alpha 1 of 255 costs no quads. A
    // fill that rounds to 0 is left out the same way, which allows text of outlines alone.
    const bool outlined = colors.border[3] > 0;
    // Every outline of the text under every fill, so that no letter's outline cuts into the one
    // before it.
    for (int pass = outlined ? 0 : 1; pass < 2; ++pass) {
        const float mode = (pass == 0 ? MODE_OUTLINE : MODE_GLYPH) + bold;
        if (pass == 1 && colors.fill[3] == 0) break;
        for (const GlyphQuad& g : block.quads) {
            // Glyphs without a page, or on a page that has no texture here, are skipped. This is
            // why draw() brings the pages up to date before it builds.
            if (g.page < 0 || static_cast<std::size_t>(g.page) >= pages) continue;
            const Quad q{cmd.rect.x + g.x0, cmd.rect.y + g.y0, cmd.rect.x + g.x1, cmd.rect.y + g.y1,
                         0.0f, 0.0f, 0.0f, 0.0f, g.u0, g.v0, g.u1, g.v1};
            // The weight decides which page the glyph asks for and leaves the other open, so
            // regular and bold text can alternate within one batch.
            batch_for(cmd.bold ? -1 : g.page, cmd.bold ? g.page : -1, nullptr);
            if (append_clipped(_vertices, q, cmd.clip, shape, 0.0f, mode, colors)) ++_batches->back().quad_count;
        }
    }
}

// ---- Drawing ------------------------------------------------------------------------------

UiRenderer::Slot& UiRenderer::slot_for(const DrawList& list, bool& fresh) {
    const std::weak_ptr<const void> id = list.identity();
    const auto same = [&](const Slot& s) {
        // Two weak pointers name the same list when neither orders before the other, which
        // compares ownership without locking. The test for expiry is needed because slots that
        // were never used hold empty pointers, and those compare equal to any other empty one.
        return !s.list.expired() && !s.list.owner_before(id) && !id.owner_before(s.list);
    };
    Slot* oldest = &_slots[0];
    for (Slot& s : _slots) {
        if (same(s)) {
            fresh = s.version != list.version();
            return s;
        }
        // A slot whose list is gone beats any live one, and between two of the same kind the one
        // unused longest goes. With live slots last used at 5 and 3, a dead one and a live one at
        // 1, the dead one is chosen.
        if (s.list.expired() && !oldest->list.expired()) oldest = &s;
        if (s.list.expired() == oldest->list.expired() && s.last_used < oldest->last_used) oldest = &s;
    }
    // Set whatever the version says, since the slot's content belongs to another list whose
    // version number could happen to be equal.
    fresh = true;
    oldest->list = id;
    return *oldest;
}

void UiRenderer::build(const DrawList& list, Slot& slot) {
    _vertices.clear();
    slot.batches.clear();
    // The add functions write through this pointer, which is set only during the loop; batch_for()
    // must not be called outside it.
    _batches = &slot.batches;
    for (const DrawCmd& cmd : list.commands()) {
        switch (cmd.kind) {
            case DrawKind::Box: add_box(cmd); break;
            case DrawKind::Image:
                if (cmd.image != nullptr && !cmd.image->empty()) add_image(cmd);
                break;
            case DrawKind::Text:
                if (cmd.text != nullptr) add_text(cmd);
                break;
        }
    }
    _batches = nullptr;
    // Stored even when no quad came out, so that an empty or fully clipped list is not built again
    // on each draw.
    slot.version = list.version();
    slot.quads = static_cast<int>(_vertices.size() / 4);
    if (slot.quads == 0) return;
    // The shared indices must cover the slot's quads before draw() uses them. They never shrink,
    // so slots built earlier stay covered.
    ensure_indices(slot.quads);
    slot.vertices.stream(_vertices.data(), _vertices.size() * sizeof(Vertex));
}

void UiRenderer::draw(const DrawList& list, const UiCanvas& canvas) {
    // Reset ahead of the early returns, so a draw that does nothing reports zeros and not the
    // figures of the one before.
    _stats = {};
    if (canvas.size.x <= 0 || canvas.size.y <= 0) return;
    if (++_draws_since_trim >= TRIM_EVERY) {
        _draws_since_trim = 0;
        forget_dead_pictures();
    }
    // Done on each draw, not just for a changed list, since the atlas may have grown for another
    // one.
    upload_pages(*_regular, false);
    upload_pages(*_bold, true);

    bool fresh = false;
    Slot& slot = slot_for(list, fresh);
    // The counter rises with each draw, which gives slot_for() its order of use.
    slot.last_used = ++_frame;
    if (fresh) build(list, slot);
    _stats.rebuilt = fresh;
    _stats.quads = slot.quads;
    if (slot.quads == 0) return;

    DrawState state;
    state.blend = BlendMode::Premultiplied;
    state.depth_test = DepthTest::Off;
    state.depth_write = false;
    state.cull = CullMode::None;
    _device.state().apply(state);
    _program.set("u_viewport", glm::vec2(canvas.size));
    _program.set("u_linear", canvas.encoding == ColorEncoding::Linear ? 1.0f : 0.0f);
    for (const Batch& b : slot.batches) {
        if (b.quad_count == 0) continue;
        // A picture is looked up on every draw, so that new pixels of a picture in an unchanged
        // list still reach the card.
        const GlTexture* image = b.image != nullptr ? picture_texture(*b.image) : nullptr;
        // A picture whose texture could not be made is left out together with its batch, including
        // other quads that joined it; the rest of the list is still drawn.
        if (b.image != nullptr && image == nullptr) continue;
        const auto page = [](const Pages& pages, int index) -> const GlTexture* {
            return index >= 0 && static_cast<std::size_t>(index) < pages.pages.size()
                       ? &pages.pages[static_cast<std::size_t>(index)]
                       : nullptr;
        };
        // A batch that has no glyphs of a weight keeps -1 for it, and the texture unit is left as
        // it is because none of its quads reads it. Units 0, 1 and 2 must agree with the samplers
        // set in create().
        if (const GlTexture* t = page(*_regular, b.regular_page)) _device.bind_texture(0, *t);
        if (const GlTexture* t = page(*_bold, b.bold_page)) _device.bind_texture(1, *t);
        if (image != nullptr) _device.bind_texture(2, *image);
        // Six indices make a quad, so a batch of 3 quads from quad 10 draws 18 indices starting at
        // index 60.
        _device.draw_range(_program, slot.array, Primitive::Triangles, b.first_quad * 6, b.quad_count * 6);
        ++_stats.draw_calls;
    }
}

void UiRenderer::draw_into(GlFramebuffer& target, const DrawList& list, bool linear) {
    // Bound first, because draw() paints into whatever target is current and uses the canvas only
    // for its size and encoding.
    _device.bind_framebuffer(target);
    draw(list, {{target.width(), target.height()}, linear ? ColorEncoding::Linear : ColorEncoding::Srgb});
}

}  // namespace fellnest
