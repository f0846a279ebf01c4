/*
 * Caches one laid-out text block and redoes it only when typesetter, words or style differ.
 */
#include "engine/ui/ui_text.h"

#include <algorithm>
#include <cmath>

namespace fellnest {

namespace {

// A style field has to be compared here for its change to cause a new layout.
bool same(const TextStyle& a, const TextStyle& b) {
    return a.size == b.size && a.outline == b.outline && a.wrap_width == b.wrap_width && a.align == b.align;
}

}  // namespace

bool UiText::update(Typesetter* typesetter, std::string_view text, const TextStyle& style) {
    if (_valid && typesetter == _typesetter && same(style, _style) && text == _text) return false;
    _typesetter = typesetter;
    _text.assign(text);
    _style = style;
    _valid = true;
    if (typesetter == nullptr) {
        _block.quads.clear();
        _block.lines.clear();
        _block.metrics = {};
        return true;
    }
    typesetter->layout(_text, _style, _block);
    return true;
}

glm::vec2 UiText::size(float scale) const {
    const float s = scale > 0.0f ? scale : 1.0f;
    return {_block.metrics.width / s, _block.metrics.height / s};
}

int scaled_font_size(float size, float scale) {
    const float px = std::round(size * scale);
    // Tested before the cast, since converting NaN or infinity to int is undefined. 13 at 1.25
    // gives 16, and 0.2 gives 1.
    return std::isfinite(px) ? std::max(1, static_cast<int>(px)) : 1;
}

}  // namespace fellnest
