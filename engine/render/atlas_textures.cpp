/*
 * Mirrors a glyph atlas into GL textures, sending only what changed since the last call. sync
 * first drops its textures if the atlas has a new generation, then walks the pages, creating
 * textures for new ones and updating the dirty part of the rest.
 */
#include "engine/render/atlas_textures.h"

#include <string>

#include "engine/render/gl/gl_device.h"
#include "engine/text/glyph_atlas.h"

namespace fellnest {

AtlasUploadStats AtlasTextures::sync(GlDevice& device, GlyphAtlas& atlas) {
    AtlasUploadStats sent;
    if (atlas.generation() != generation) {
        pages.clear();
        generation = atlas.generation();
    }
    for (int i = 0; i < atlas.page_count(); ++i) {
        const AtlasPage& page = atlas.page(i);
        // Pages are added in index order, so a new texture lands at index i.
        if (i >= static_cast<int>(pages.size())) {
            TextureDesc desc;
            desc.width = page.width;
            desc.height = page.height;
            desc.format = TextureFormat::Rg8;
            desc.filter = TextureFilter::Linear;
            std::string error;
            pages.push_back(GlTexture::create_2d(device, desc, page.pixels.data(), error));
            ++sent.uploads;
            sent.texels += static_cast<std::int64_t>(page.width) * page.height;
            atlas.mark_clean(i);
            continue;
        }
        const PixelRect& dirty = page.dirty;
        if (dirty.empty()) continue;
        // Index of the first dirty texel's data: in a page 512 wide, a rectangle at x 3, y 2
        // starts 2 * 512 + 3 = 1027 texels in. The page width goes along because the rectangle's
        // rows lie a full page row apart.
        const std::size_t start = (static_cast<std::size_t>(dirty.y) * page.width + dirty.x) * ATLAS_CHANNELS;
        pages[static_cast<std::size_t>(i)].update({dirty.x, dirty.y, dirty.width, dirty.height},
                                                  page.pixels.data() + start, page.width);
        ++sent.uploads;
        sent.texels += static_cast<std::int64_t>(dirty.width) * dirty.height;
        atlas.mark_clean(i);
    }
    return sent;
}

}  // namespace fellnest
