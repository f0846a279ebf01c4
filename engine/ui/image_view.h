// ImageView: a picture, from a file or made in code. It needs its minimum size, or the picture's
// own size when none is asked for. The picture fills the rectangle, keeps its proportions inside
// it (centred), or keeps its own size (centred); a tint multiplies it and a corner radius rounds it.
#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "engine/ui/control.h"

namespace fellnest {

class UiImage;

class ImageView : public Control {
public:
    enum class Fit { Stretch, Contain, Centre };

    explicit ImageView(std::shared_ptr<const UiImage> image = nullptr);
    const char* kind() const override { return "ImageView"; }

    void set_image(std::shared_ptr<const UiImage> image);
    const std::shared_ptr<const UiImage>& image() const { return _image; }
    void set_fit(Fit fit);
    void set_tint(glm::vec4 tint);
    void set_corner_radius(float radius);
    // Where the picture lands inside the rectangle.
    UiRect picture_rect() const;

protected:
    glm::vec2 content_minimum() override;
    void paint(Painter& painter) override;

private:
    std::shared_ptr<const UiImage> _image;
    Fit _fit = Fit::Contain;
    glm::vec4 _tint{1.0f};
    float _radius = 0.0f;
};

}  // namespace fellnest
