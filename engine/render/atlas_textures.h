// The GL textures of a glyph atlas's pages, kept up to date with it: the scene's labels and the
// interface both draw glyphs from atlases that grow while the game runs.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/gl/gl_texture.h"

namespace fellnest {

class GlDevice;
class GlyphAtlas;

struct AtlasUploadStats {
    int uploads = 0;             // texture creations and sub-rectangle updates
    std::int64_t texels = 0;     // texels sent by them
};

struct AtlasTextures {
    std::vector<GlTexture> pages;  // one per atlas page, in the same order
    std::uint64_t generation = 0;  // of the atlas the pages were made from

    // A page new since the last call goes up whole, a changed one only in its dirty rectangle;
    // a cleared atlas (a new generation) starts the textures over. Returns what was sent.
    AtlasUploadStats sync(GlDevice& device, GlyphAtlas& atlas);
};

}  // namespace fellnest
