/*
 * A draw asks array() for a posed surface, and a chain of version checks decides how much work
 * that takes. The entry is reset when the instance or its skin changed, the joint matrices are
 * worked out again when the pose or placement moved, and a surface is skinned only when its own
 * pose serial differs from the entry's. Posed vertices land in a streamed buffer through transform
 * feedback, or through the CPU as the fallback, and a vertex array joins them to the shared
 * upload's remaining attributes and indices.
 */
#include "engine/render/gpu_skin_cache.h"

#include <string>

#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gpu_mesh_cache.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/skeleton_3d.h"

namespace fellnest {

GpuSkinCache::GpuSkinCache(GlDevice& device, GlProgram* program)
    : _device(&device),
      _program(program != nullptr && program->captures() ? program : nullptr),
      _posed_layout(VertexLayout::interleaved({{VertexAttribute::Position, 3}, {VertexAttribute::Normal, 3}})) {}

void GpuSkinCache::set_program(GlProgram* program) {
    _program = program != nullptr && program->captures() ? program : nullptr;
}

const GlVertexArray* GpuSkinCache::array(const MeshInstance& instance, std::size_t index, const GpuSurface& shared) {
    const Mesh* mesh = instance.mesh().get();
    if (mesh == nullptr || index >= mesh->surface_count() || !shared.skinned || !instance.is_skinned()) return nullptr;
    const fellnest::Surface& source = mesh->surface(index);
    const Geometry& g = source.geometry;
    if (g.joints.empty() || g.vertex_count() == 0) return nullptr;
    const Skeleton3D& skeleton = *instance.skeleton();

    Entry& e = _entries[&instance];
    // A dead owner at this address is an instance that was freed; the one asking now is new.
    if (!e.life.alive() || e.skin_version != instance.skin_version()) {
        // Resetting the whole entry also drops its surfaces and returns the pose serial to 0, so
        // the joints are worked out and each surface is skinned anew when next requested.
        e = Entry{};
        e.life = instance.life_token();
        e.skin_version = instance.skin_version();
    }
    const glm::mat4 to_instance = skeleton_to_instance(instance, skeleton);
    if (e.pose == 0 || e.pose_version != skeleton.pose_version() || e.to_instance != to_instance) {
        pose_joints(*instance.skin(), skeleton, to_instance, e.joints);
        e.pose_version = skeleton.pose_version();
        e.to_instance = to_instance;
        // Surfaces compare against this serial, not the skeleton's version. If it rises from 1 to
        // 2 while surface 0 is requested, a later request for surface 1 finds the joints current
        // but its own serial still at 1, and skins it too.
        ++e.pose;
    }
    // Resizing can move the surfaces in memory, so the reference below is taken only afterwards.
    if (e.surfaces.size() < mesh->surface_count()) e.surfaces.resize(mesh->surface_count());
    Surface& s = e.surfaces[index];

    const bool new_shape = s.surface_version != source.version;
    if (s.pose != e.pose || new_shape || !s.vertices.valid()) {
        const std::size_t bytes = g.vertex_count() * sizeof(SkinnedVertex);
        if (!s.vertices.valid() || s.vertices.size() < bytes) {
            // Room for the posed vertices; the array made over the old buffer goes with it.
            s.vertices = GlBuffer::create(*_device, BufferKind::Vertex, BufferUsage::Stream, bytes);
            s.array = GlVertexArray();
        }
        // The CPU takes over whenever the GPU path returns false, whether for a missing program,
        // too many joints or a failed capture.
        if (!_pose_on_gpu(s, e, shared, g.vertex_count())) _pose_on_cpu(s, e, g);
        s.pose = e.pose;
        ++_skinned;
    }
    if (new_shape || !s.array.valid() || s.shared_version != shared.version ||
        s.shared_vertices != shared.vertices.name() || s.shared_indices != shared.indices.name()) {
        if (!_rebuild_array(s, shared)) return nullptr;
        // Recorded only once the array stands: if building it for a new shape fails, the shape
        // still counts as new and the next request poses and builds again.
        s.surface_version = source.version;
    }
    return &s.array;
}

bool GpuSkinCache::_pose_on_gpu(Surface& s, const Entry& e, const GpuSurface& shared, std::size_t vertices) {
    // The limit is inclusive: 60 joints still go to the program, 61 fall to the CPU.
    if (_program == nullptr || e.joints.size() > GPU_JOINTS) return false;
    _program->set("u_joints", std::span<const glm::mat4>(e.joints));
    _program->set("u_joint_count", static_cast<int>(e.joints.size()));
    return _device->capture(*_program, shared.array, static_cast<int>(vertices), s.vertices, sizeof(SkinnedVertex));
}

void GpuSkinCache::_pose_on_cpu(Surface& s, const Entry& e, const Geometry& g) {
    if (_scratch.size() < g.vertex_count()) _scratch.resize(g.vertex_count());
    // The scratch vector may be longer than this surface needs, so the span limits skinning and
    // upload to its own vertices.
    const std::span<SkinnedVertex> out(_scratch.data(), g.vertex_count());
    skin_vertices(g, e.joints, out);
    s.vertices.stream(out.data(), out.size_bytes());
    ++_skinned_on_cpu;
}

bool GpuSkinCache::_rebuild_array(Surface& s, const GpuSurface& shared) {
    // Everything the posed buffer does not carry comes from the mesh's upload, in its layout.
    VertexLayout rest;
    rest.stride = shared.stride;
    for (const VertexElement& el : shared.layout) {
        if (el.attribute == VertexAttribute::Uv || el.attribute == VertexAttribute::Color) rest.elements.push_back(el);
    }
    std::vector<VertexStream> streams{{&s.vertices, _posed_layout}};
    if (!rest.elements.empty()) streams.push_back({&shared.vertices, rest});
    std::string error;
    s.array = GlVertexArray::create(*_device, streams, &shared.indices, shared.array.index_type(), error);
    if (!s.array.valid()) return false;
    s.array.set_count(shared.array.count());
    s.shared_version = shared.version;
    s.shared_vertices = shared.vertices.name();
    s.shared_indices = shared.indices.name();
    return true;
}

void GpuSkinCache::collect_garbage() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (!it->second.life.alive()) {
            // Erasing invalidates the iterator, so the walk continues from the one erase returns.
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace fellnest
