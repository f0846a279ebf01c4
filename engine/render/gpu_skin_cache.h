// Posed copies of skinned surfaces, one per mesh instance, that every pass drawing the piece
// shares: the lit pass, up to sixteen fur shells and the shadow maps all draw the same buffer.
//
// Skinning happens on the CPU (skin.h), into a streamed buffer of positions and normals; UVs and
// colours are read from the mesh's own upload, and so are the triangles. Why the CPU:
// - every shader draws the posed copy as it would draw a rigid mesh. Shader files have no
//   #include, so skinning in the vertex stage would have to be copied into the standard shader,
//   its shadow variant and every shader material (fur, eyes), and would then run once per pass:
//   seventeen times per frame for a cat in full fur instead of once;
// - it needs nothing beyond GL ES 3.0 (no compute shaders, no transform feedback bookkeeping
//   per program), and the posed box comes from the same joint matrices;
// - it is cheap where it runs: six cats of about 6,000 vertices cost well under a fifth of a
//   millisecond (bench/skin.cmake), and a surface is skinned again only when it is drawn in a
//   frame in which its pose (or its place relative to the skeleton) changed. A cat out of view
//   and out of every shadow is not skinned at all.
//
// A surface without weights, or an instance that cannot be drawn posed (MeshInstance::
// is_skinned), gets no copy: it is drawn from the mesh's own upload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/gl/gl_buffer.h"
#include "engine/render/gl/gl_vertex_array.h"
#include "engine/render/skin.h"
#include "engine/scene/handle.h"

namespace fellnest {

class GlDevice;
class MeshInstance;
struct GpuSurface;

class GpuSkinCache {
public:
    // `device` must outlive the cache.
    explicit GpuSkinCache(GlDevice& device);
    GpuSkinCache(const GpuSkinCache&) = delete;
    GpuSkinCache& operator=(const GpuSkinCache&) = delete;

    // The posed vertex array of surface `index` of `instance`, skinned first when its pose moved
    // on; nullptr when the surface is to be drawn from `shared` (its upload in the mesh cache).
    const GlVertexArray* array(const MeshInstance& instance, std::size_t index, const GpuSurface& shared);
    // Frees the copies of instances that no longer exist. Cheap; meant to run once a frame.
    void collect_garbage();
    void clear() { _entries.clear(); }

    // Surfaces skinned since the cache was made: a frame's share is the difference.
    std::int64_t skinned() const { return _skinned; }
    int instances() const { return static_cast<int>(_entries.size()); }

private:
    struct Surface {
        GlBuffer vertices;  // SkinnedVertex, streamed
        GlVertexArray array;
        std::uint64_t pose = 0;            // the entry's pose serial it was skinned for
        std::uint64_t surface_version = 0;  // the mesh surface's version
        std::uint64_t shared_version = 0;   // the upload it reads UVs, colours and triangles from
        std::uint32_t shared_vertices = 0;  // ... and that upload's buffer names
        std::uint32_t shared_indices = 0;
    };
    struct Entry {
        LifeToken life;
        std::uint64_t skin_version = 0;
        std::uint64_t pose_version = 0;
        glm::mat4 to_instance{0.0f};
        std::uint64_t pose = 0;  // counts the times the joints were worked out
        std::vector<JointMatrix> joints;
        std::vector<Surface> surfaces;
    };

    bool _rebuild_array(Surface& s, const GpuSurface& shared);

    GlDevice* _device;
    VertexLayout _posed_layout;  // SkinnedVertex
    std::unordered_map<const MeshInstance*, Entry> _entries;
    std::vector<SkinnedVertex> _scratch;  // one surface's posed vertices, reused
    std::int64_t _skinned = 0;
};

}  // namespace fellnest
