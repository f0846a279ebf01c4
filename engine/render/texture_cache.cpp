/*
 * Serves material textures by path: a lookup either returns the cached entry or loads, uploads and
 * stores one on the spot. The loader is a plain function, so the cache itself does no file access.
 * Failures are stored as invalid textures, and get() swaps those for the white one on the way out.
 */
#include "engine/render/texture_cache.h"

#include <utility>

namespace fellnest {

ImageLoader file_image_loader(std::filesystem::path res_dir) {
    return [dir = std::move(res_dir)](std::string_view path, Image& out, std::string& error) {
        return read_image((dir / std::filesystem::path(path)).string(), out, error);
    };
}

TextureCache::TextureCache(GlDevice& device, ImageLoader loader,
                           std::function<void(std::string_view)> warn)
    : _device(&device), _loader(std::move(loader)), _warn(std::move(warn)) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    TextureDesc desc;
    desc.width = 1;
    desc.height = 1;
    desc.format = TextureFormat::Rgba8;
    desc.filter = TextureFilter::Nearest;
    std::string error;
    _white = GlTexture::create_2d(device, desc, white, error);
}

const GlTexture& TextureCache::get(const std::string& path) {
    // No picture was asked for, so this neither warns nor adds an entry.
    if (path.empty()) return _white;
    auto it = _textures.find(path);
    if (it == _textures.end()) {
        Image image;
        std::string error;
        GlTexture texture;
        if (_loader && _loader(path, image, error) && !image.empty()) {
            TextureDesc desc;
            desc.width = image.width;
            desc.height = image.height;
            desc.format = TextureFormat::Srgb8Alpha8;
            desc.wrap = TextureWrap::Repeat;
            desc.mipmaps = true;
            // Picture files store the top row first, which is where UV (0, 0) points: the rows
            // go up as they are.
            texture = GlTexture::create_2d(*_device, desc, image.rgba.data(), error);
            if (texture.valid()) texture.generate_mipmaps();
        } else if (error.empty()) {
            // Only fills in when the loader gave no reason of its own, as with an empty image.
            error = "kein Bild";
        }
        if (!texture.valid() && _warn) _warn("Textur " + path + " fehlt: " + error);
        // Map nodes do not move on rehash, so references handed out earlier stay good.
        it = _textures.emplace(path, std::move(texture)).first;
    }
    return it->second.valid() ? it->second : _white;
}

}  // namespace fellnest
