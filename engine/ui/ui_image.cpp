/*
 * Builds shared pictures from pixels or from a file, and raises a version on each replacement, by
 * which the renderer notices that its texture is stale.
 */
#include "engine/ui/ui_image.h"

namespace fellnest {

std::shared_ptr<UiImage> UiImage::from_image(Image image) { return std::make_shared<UiImage>(Key{}, std::move(image)); }

std::shared_ptr<UiImage> UiImage::load(const std::string& path, std::string& error) {
    Image image;
    if (!read_image(path, image, error)) return nullptr;
    return from_image(std::move(image));
}

void UiImage::replace(Image image) {
    _image = std::move(image);
    ++_version;
}

}  // namespace fellnest
