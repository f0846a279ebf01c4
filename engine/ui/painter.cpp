/*
 * Turns logical shapes into draw commands in target pixels. Each command copies the clip and
 * opacity in force, which push() changes for a scope and pop() restores from the returned State.
 * Shapes that cannot show are dropped before they reach the list. Pictures and text blocks go in
 * by address, so they must outlive the use of the commands that name them.
 */
#include "engine/ui/painter.h"

#include <cmath>

#include "engine/text/typesetter.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace fellnest {

Painter::Painter(DrawList& list, float scale, UiRect viewport_pixels)
    : _list(list), _scale(scale), _clip(viewport_pixels) {}

// Opacity multiplies, 0.5 inside 0.5 giving 0.25, and the clip is intersected, so an inner scope
// cannot paint outside the outer one.
Painter::State Painter::push(float opacity, const UiRect* clip_logical) {
    const State saved{_clip, _opacity};
    _opacity *= opacity;
    if (clip_logical != nullptr) _clip = _clip.intersection(clip_logical->scaled(_scale));
    return saved;
}

bool Painter::visible(const UiRect& rect) const { return _clip.intersects(rect.scaled(_scale)); }

void Painter::box(const UiRect& rect, const BoxStyle& style) {
    if (!style.draws_anything() || rect.empty() || _opacity <= 0.0f) return;
    DrawCmd c;
    c.kind = DrawKind::Box;
    c.rect = rect.scaled(_scale);
    // The style is copied before its lengths are scaled, so the caller's stays in logical pixels.
    c.style = style;
    c.style.corner_radius *= _scale;
    c.style.border_width *= _scale;
    c.style.shadow_size *= _scale;
    c.style.shadow_offset *= _scale;
    // What the shadow adds around the box also counts for what shows.
    const float reach = c.style.draws_shadow()
                            ? c.style.shadow_size + std::max(std::abs(c.style.shadow_offset.x), std::abs(c.style.shadow_offset.y))
                            : 0.0f;
    // With shadow size 8 and offset (2, 4) the reach is 8 + 4 = 12 on every side, enough for
    // whichever way the shadow falls.
    if (!_clip.intersects(c.rect.grown(Insets::all(reach)))) return;
    c.clip = _clip;
    c.opacity = _opacity;
    _list.add(c);
}

void Painter::image(const UiRect& rect, const UiImage& image, glm::vec4 tint, float corner_radius, glm::vec2 uv0,
                    glm::vec2 uv1) {
    if (rect.empty() || image.empty() || _opacity <= 0.0f || tint.a <= 0.0f) return;
    DrawCmd c;
    c.kind = DrawKind::Image;
    c.rect = rect.scaled(_scale);
    if (!_clip.intersects(c.rect)) return;
    c.clip = _clip;
    c.opacity = _opacity;
    c.image = &image;
    c.tint = tint;
    c.style.corner_radius = corner_radius * _scale;
    c.uv0 = uv0;
    c.uv1 = uv1;
    _list.add(c);
}

void Painter::text(const UiText& text, bool bold, glm::vec2 position, glm::vec4 color, glm::vec4 outline_color) {
    const TextBlock& block = text.block();
    if (block.quads.empty() || _opacity <= 0.0f || (color.a <= 0.0f && outline_color.a <= 0.0f)) return;
    DrawCmd c;
    c.kind = DrawKind::Text;
    // Whole target pixels, so that every glyph texel lands on one pixel.
    c.rect = {std::round(position.x * _scale), std::round(position.y * _scale), block.metrics.width,
              block.metrics.height};
    // The outline is already in target pixels, as are the block's metrics; only the position
    // needed scaling.
    const float outline = text.style().outline;
    if (!_clip.intersects(c.rect.grown(Insets::all(outline)))) return;
    c.clip = _clip;
    c.opacity = _opacity;
    c.text = &block;
    c.bold = bold;
    c.color = color;
    c.outline_color = outline > 0.0f ? outline_color : glm::vec4(0.0f);
    _list.add(c);
}

}  // namespace fellnest
