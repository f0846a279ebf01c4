// A picture for the interface: an icon or photo read from a file, or one made in code. The pixels
// stay on the CPU side; UiRenderer uploads them the first time they are drawn and again after
// replace(). Shared by every control that shows it (icons appear in many buttons).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/image.h"

namespace fellnest {

class UiImage : public std::enable_shared_from_this<UiImage> {
public:
    static std::shared_ptr<UiImage> from_image(Image image);
    // nullptr with the reason in `error` when the file cannot be read.
    static std::shared_ptr<UiImage> load(const std::string& path, std::string& error);

    const Image& image() const { return _image; }
    int width() const { return _image.width; }
    int height() const { return _image.height; }
    glm::vec2 size() const { return {static_cast<float>(_image.width), static_cast<float>(_image.height)}; }
    bool empty() const { return _image.empty(); }

    // New pixels (a repainted portrait, say); the renderer uploads them before the next draw.
    void replace(Image image);
    std::uint64_t version() const { return _version; }

    // Only through from_image / load, so that the renderer can follow the picture's life: the
    // key to the constructor is made nowhere else.
    class Key {
        Key() = default;
        friend class UiImage;
    };
    UiImage(Key, Image image) : _image(std::move(image)) {}

private:
    Image _image;
    std::uint64_t _version = 1;
};

}  // namespace fellnest
