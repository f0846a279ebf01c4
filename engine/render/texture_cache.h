// Pictures for materials: each file in the resource tree is read and uploaded once, as sRGB with
// a mipmap chain, and shared by every material that names it. A picture that cannot be read is
// reported once and shown as plain white, so the surface keeps its colour instead of vanishing.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/gl/gl_texture.h"
#include "engine/render/image.h"

namespace fellnest {

class GlDevice;

// Reads the picture at a resource path ("assets/props/rug.png") into `out`.
using ImageLoader = std::function<bool(std::string_view path, Image& out, std::string& error)>;

// Reads resource paths below `res_dir` from disk.
ImageLoader file_image_loader(std::filesystem::path res_dir);

class TextureCache {
public:
    // `device` must outlive the cache. `warn` hears of each picture that fails, once.
    TextureCache(GlDevice& device, ImageLoader loader,
                 std::function<void(std::string_view)> warn = nullptr);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture at `path`; white() when it cannot be read.
    const GlTexture& get(const std::string& path);
    // 1x1 white, for surfaces without a picture (the shader multiplies by it).
    const GlTexture& white() const { return _white; }
    std::size_t size() const { return _textures.size(); }

private:
    GlDevice* _device;
    ImageLoader _loader;
    std::function<void(std::string_view)> _warn;
    GlTexture _white;
    // An empty texture marks a path that failed, so it is not read again every frame.
    std::unordered_map<std::string, GlTexture> _textures;
};

}  // namespace fellnest
