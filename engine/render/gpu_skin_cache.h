// Posed copies of skinned surfaces, one per mesh instance, that every pass drawing the piece
// shares: the lit pass, up to sixteen fur shells and the shadow maps all draw the same buffer of
// posed positions and normals; UVs, colours and triangles are read from the mesh's own upload.
//
// The pose is made on the GPU: a vertex program (res/shaders/skin.glsl) blends each vertex over
// its joints and transform feedback writes the result into the posed buffer. Why this way:
// - the CPU's share is the joint matrices and one call per surface. Skinning six cats of about
//   6,000 vertices on the CPU costs close to a millisecond a frame (bench/skin.cmake), five
//   times what a frame can spare for it;
// - it runs once per surface and frame however many passes follow. Skinning inside each pass's
//   own vertex stage would run seventeen times for a cat in full fur and would have to be copied
//   into every shader file (they have no #include): the standard shader, its shadow variant,
//   fur and eyes;
// - transform feedback is part of GL ES 3.0, so phones do it too.
// A skin with more joints than the program's uniform array holds, a renderer set up to skin on
// the CPU, or a skinning program that failed to build, is posed by the CPU kernel of skin.h
// into the same kind of buffer.
//
// A surface is posed again only when it is drawn in a frame in which its pose (or its place
// relative to the skeleton) changed: a cat out of view and out of every shadow costs nothing.
// A surface without weights, or an instance that cannot be drawn posed (MeshInstance::
// is_skinned), gets no copy and is drawn from the mesh's own upload.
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
class GlProgram;
class MeshInstance;
struct GpuSurface;

class GpuSkinCache {
public:
    // Joints the skinning program holds (MAX_JOINTS in res/shaders/skin.glsl).
    static constexpr std::size_t GPU_JOINTS = 60;

    // `device` and `program` must outlive the cache. Without a program that captures its
    // outputs, every surface is posed on the CPU.
    explicit GpuSkinCache(GlDevice& device, GlProgram* program = nullptr);
    GpuSkinCache(const GpuSkinCache&) = delete;
    GpuSkinCache& operator=(const GpuSkinCache&) = delete;

    // The posed vertex array of surface `index` of `instance`, skinned first when its pose moved
    // on; nullptr when the surface is to be drawn from `shared` (its upload in the mesh cache).
    const GlVertexArray* array(const MeshInstance& instance, std::size_t index, const GpuSurface& shared);
    // Changes how later poses are made (nullptr: on the CPU); copies already made stay.
    void set_program(GlProgram* program);
    // Frees the copies of instances that no longer exist. Cheap; meant to run once a frame.
    void collect_garbage();
    void clear() { _entries.clear(); }

    // Surfaces posed since the cache was made (a frame's share is the difference), and of them
    // those posed on the CPU.
    std::int64_t skinned() const { return _skinned; }
    std::int64_t skinned_on_cpu() const { return _skinned_on_cpu; }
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
        std::vector<glm::mat4> joints;
        std::vector<Surface> surfaces;
    };

    bool _rebuild_array(Surface& s, const GpuSurface& shared);

    bool _pose_on_gpu(Surface& s, const Entry& e, const GpuSurface& shared, std::size_t vertices);
    void _pose_on_cpu(Surface& s, const Entry& e, const Geometry& g);

    GlDevice* _device;
    GlProgram* _program;
    VertexLayout _posed_layout;  // SkinnedVertex
    std::unordered_map<const MeshInstance*, Entry> _entries;
    std::vector<SkinnedVertex> _scratch;  // one surface's posed vertices, reused
    std::int64_t _skinned = 0;
    std::int64_t _skinned_on_cpu = 0;
};

}  // namespace fellnest
