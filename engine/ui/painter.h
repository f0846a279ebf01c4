// Painter: what a control's paint() writes into the draw list with. It takes logical rectangles
// and styles and stores them in target pixels, clipped and faded by what encloses the control.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/box_style.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_geometry.h"

namespace fellnest {

class UiImage;
class UiText;

class Painter {
public:
    Painter(DrawList& list, float scale, UiRect viewport_pixels);

    float scale() const { return _scale; }
    float opacity() const { return _opacity; }
    const UiRect& clip() const { return _clip; }  // target pixels

    // A box in logical pixels; nothing when the style draws nothing or the box is clipped away.
    void box(const UiRect& rect, const BoxStyle& style);
    void image(const UiRect& rect, const UiImage& image, glm::vec4 tint = glm::vec4(1.0f), float corner_radius = 0.0f,
               glm::vec2 uv0 = glm::vec2(0.0f), glm::vec2 uv1 = glm::vec2(1.0f));
    // The text's block with its top-left corner at `position` (logical), on whole target pixels.
    void text(const UiText& text, bool bold, glm::vec2 position, glm::vec4 color,
              glm::vec4 outline_color = glm::vec4(0.0f));

    // Scopes for UiRoot's walk over the tree.
    struct State {
        UiRect clip;
        float opacity;
    };
    State push(float opacity, const UiRect* clip_logical);
    void pop(const State& saved) {
        _clip = saved.clip;
        _opacity = saved.opacity;
    }
    // False when the logical rectangle lies wholly outside the clip: nothing in it can show.
    bool visible(const UiRect& rect) const;

private:
    DrawList& _list;
    float _scale;
    UiRect _clip;
    float _opacity = 1.0f;
};

}  // namespace fellnest
