// The GPU copies of meshes: each surface's triangles uploaded once into a vertex and an index
// buffer, uploaded again when the surface's version moves on (rebuilt grass, a refilled bowl),
// and freed once the mesh itself is gone.
//
// Meshes are keyed by address and remembered through a weak_ptr, so the cache never keeps a
// mesh alive, and a new mesh that happens to get a freed mesh's address is never taken for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl_buffer.h"
#include "engine/render/gl/gl_vertex_array.h"
#include "engine/render/mesh.h"

namespace fellnest {

class GlDevice;

struct GpuSurface {
    GlBuffer vertices;
    GlBuffer indices;
    GlVertexArray array;
    std::vector<VertexElement> layout;
    std::size_t stride = 0;  // of one vertex in `vertices`
    std::uint64_t version = 0;  // the surface's version when it was uploaded
    bool uploaded = false;
    bool rebuilt = false;  // uploaded more than once: its buffers are kept for streaming
    bool skinned = false;  // carries joints and weights
};

struct GpuMeshCacheStats {
    int meshes = 0;
    int uploads = 0;  // surfaces sent to the GPU since the cache was made
};

class GpuMeshCache {
public:
    // `device` must outlive the cache.
    explicit GpuMeshCache(GlDevice& device) : _device(&device) {}
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The uploaded surface, uploading it first when it is new or changed; nullptr for a surface
    // without triangles or an index past the mesh's surfaces.
    const GpuSurface* surface(const std::shared_ptr<Mesh>& mesh, std::size_t index);
    // Frees the copies of meshes that no longer exist. Cheap; meant to run once a frame.
    void collect_garbage();
    void clear() { _meshes.clear(); }

    GpuMeshCacheStats stats() const;

private:
    struct Entry {
        std::weak_ptr<Mesh> owner;
        std::vector<GpuSurface> surfaces;
    };

    bool upload(const Surface& source, GpuSurface& gpu);

    GlDevice* _device;
    std::unordered_map<const Mesh*, Entry> _meshes;
    int _uploads = 0;
};

}  // namespace fellnest
