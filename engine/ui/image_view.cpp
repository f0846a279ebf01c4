/*
 * Shows a shared picture inside a control's rectangle. A new picture can change the minimum size,
 * while fit, tint and radius only ask for a repaint. Painting takes the place from picture_rect().
 */
#include "engine/ui/image_view.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/painter.h"
#include "engine/ui/ui_image.h"

namespace fellnest {

ImageView::ImageView(std::shared_ptr<const UiImage> image) : _image(std::move(image)) {}

void ImageView::set_image(std::shared_ptr<const UiImage> image) {
    if (image == _image) return;
    _image = std::move(image);
    mark_min_dirty();
}

void ImageView::set_fit(Fit fit) {
    _fit = fit;
    mark_paint_dirty();
}

void ImageView::set_tint(glm::vec4 tint) {
    _tint = tint;
    mark_paint_dirty();
}

void ImageView::set_corner_radius(float radius) {
    _radius = std::max(0.0f, radius);
    mark_paint_dirty();
}

glm::vec2 ImageView::content_minimum() {
    // With a size asked for, the picture fits that; otherwise it shows at its own size.
    if (!_image || min_size_asked() != glm::vec2(0.0f)) return glm::vec2(0.0f);
    return _image->size();
}

UiRect ImageView::picture_rect() const {
    const UiRect& r = rect();
    // The early return also keeps an empty picture away from the divisions below.
    if (!_image || _image->empty() || _fit == Fit::Stretch) return r;
    glm::vec2 size = _image->size();
    // The smaller ratio wins, so both sides fit: a 100x50 picture in 200x200 gets min(2, 4) = 2
    // and becomes 200x100, with 50 free above and below.
    if (_fit == Fit::Contain) size *= std::min(r.w / size.x, r.h / size.y);
    return {std::round(r.x + (r.w - size.x) * 0.5f), std::round(r.y + (r.h - size.y) * 0.5f), std::round(size.x),
            std::round(size.y)};
}

void ImageView::paint(Painter& painter) {
    if (!_image) return;
    painter.image(picture_rect(), *_image, _tint, _radius);
}

}  // namespace fellnest
