// One piece of a control's text, laid out again only when its words or its style change. The
// layout is in target pixels (the font size times the UI scale), so text stays crisp on phones;
// sizes() gives it back in logical pixels for the layout.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/text/typesetter.h"

namespace fellnest {

class UiText {
public:
    // True when the block was laid out anew. A null typesetter leaves an empty block.
    bool update(Typesetter* typesetter, std::string_view text, const TextStyle& style);
    // Forgets the layout, so that the next update lays out again (the atlas was cleared, say).
    void invalidate() { _valid = false; }

    const TextBlock& block() const { return _block; }
    const std::string& text() const { return _text; }
    const TextStyle& style() const { return _style; }
    // The block's measured size divided by `scale`.
    glm::vec2 size(float scale) const;

private:
    Typesetter* _typesetter = nullptr;
    std::string _text;
    TextStyle _style;
    TextBlock _block;
    bool _valid = false;
};

// Target pixels per em for a logical font size at a UI scale: whole pixels, at least one.
int scaled_font_size(float size, float scale);

}  // namespace fellnest
