/*
 * Keeps a copy of each mesh surface in GPU buffers and renews it when the surface's version
 * changes. A request goes through surface(), which finds the mesh's entry by address and calls
 * upload() if the copy is missing or out of date; that picks a vertex layout from the arrays
 * present, packs the vertices and fills or streams the buffers. Entries only watch their mesh and
 * do not keep it alive, so collect_garbage() has to be called to drop those of dead meshes.
 */
#include "engine/render/gpu_mesh_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/render/gl/gl_device.h"

namespace fellnest {

namespace {

// One interleaved vertex of whatever the geometry carries. A missing normal is written as +y
// rather than left to GL's default of zero, which would leave the surface black under every
// light; missing colours and weights are the device's defaults (white, all on joint 0).
VertexLayout layout_for(const Geometry& g) {
    // With every array present the offsets are position 0, normal 12, uv 24, colour 32, joints 36
    // and weights 44, for a stride of 52 bytes; with positions alone the stride is 24, as the
    // normal is included regardless.
    VertexLayout layout;
    std::size_t offset = 0;
    auto add = [&](VertexAttribute a, int components, ComponentType type) {
        layout.elements.push_back({a, components, type, offset});
        offset += component_size(type) * static_cast<std::size_t>(components);
        // Rounds up to a multiple of four, so each attribute starts on a four-byte boundary.
        offset = (offset + 3) / 4 * 4;
    };
    add(VertexAttribute::Position, 3, ComponentType::Float);
    add(VertexAttribute::Normal, 3, ComponentType::Float);
    if (!g.uvs.empty()) add(VertexAttribute::Uv, 2, ComponentType::Float);
    if (!g.colors.empty()) add(VertexAttribute::Color, 4, ComponentType::UByteNormalized);
    if (!g.joints.empty()) {
        add(VertexAttribute::Joints, 4, ComponentType::UShort);
        add(VertexAttribute::Weights, 4, ComponentType::UShortNormalized);
    }
    layout.stride = offset;
    return layout;
}

// Clamped first, since a value outside 0 to 1 would wrap in the narrow type. Rounds to the nearest
// step: 0.5 gives 127.5 and becomes 128.
std::uint8_t unorm8(float f) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
}

std::uint16_t unorm16(float f) {
    return static_cast<std::uint16_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 65535.0f));
}

// Goes attribute by attribute, stepping one stride per vertex. The layout must come from
// layout_for on the same geometry, because the arrays it names are read without a check for being
// there.
void pack(const Geometry& g, const VertexLayout& layout, std::vector<std::uint8_t>& out) {
    const std::size_t n = g.vertex_count();
    out.assign(n * layout.stride, 0);
    for (const VertexElement& e : layout.elements) {
        std::uint8_t* dst = out.data() + e.offset;
        for (std::size_t i = 0; i < n; ++i, dst += layout.stride) {
            switch (e.attribute) {
                case VertexAttribute::Position:
                    std::memcpy(dst, &g.positions[i], sizeof(glm::vec3));
                    break;
                case VertexAttribute::Normal: {
                    const glm::vec3 normal = g.normals.empty() ? glm::vec3(0, 1, 0) : g.normals[i];
                    std::memcpy(dst, &normal, sizeof(glm::vec3));
                    break;
                }
                case VertexAttribute::Uv: std::memcpy(dst, &g.uvs[i], sizeof(glm::vec2)); break;
                case VertexAttribute::Color:
                    for (int c = 0; c < 4; ++c) dst[c] = unorm8(g.colors[i][c]);
                    break;
                case VertexAttribute::Joints: {
                    const std::uint16_t j[4] = {g.joints[i].x, g.joints[i].y, g.joints[i].z,
                                                g.joints[i].w};
                    std::memcpy(dst, j, sizeof j);
                    break;
                }
                case VertexAttribute::Weights: {
                    std::uint16_t w[4];
                    for (int c = 0; c < 4; ++c) w[c] = unorm16(g.weights[i][c]);
                    std::memcpy(dst, w, sizeof w);
                    break;
                }
            }
        }
    }
}

// Comparing the attributes in order is enough: layout_for gives each a fixed type and component
// count, so equal lists mean equal offsets and stride.
bool same_layout(const VertexLayout& a, const std::vector<VertexElement>& b) {
    if (a.elements.size() != b.size()) return false;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (a.elements[i].attribute != b[i].attribute) return false;
    }
    return true;
}

}  // namespace

// Null for a missing mesh, an index out of range, a surface without indices or a failed upload.
// Use the pointer at once: a later call may resize the list it points into, and collect_garbage
// may remove the entry.
const GpuSurface* GpuMeshCache::surface(const std::shared_ptr<Mesh>& mesh, std::size_t index) {
    if (!mesh || index >= mesh->surface_count()) return nullptr;
    const Surface& source = mesh->surface(index);
    if (source.geometry.indices.empty()) return nullptr;

    // A new entry has no owner yet, which also counts as expired, so it is set up by the same
    // branch as a reused address.
    Entry& entry = _meshes[mesh.get()];
    // An expired owner at this address is a mesh that died; the one asking now is another.
    if (entry.owner.expired()) {
        entry.surfaces.clear();
        entry.owner = mesh;
    }
    if (entry.surfaces.size() < mesh->surface_count()) entry.surfaces.resize(mesh->surface_count());
    GpuSurface& gpu = entry.surfaces[index];
    // After a failed upload the surface stays marked as not uploaded, so the next request tries
    // again even with the version unchanged.
    if (!gpu.uploaded || gpu.version != source.version) {
        if (!upload(source, gpu)) return nullptr;
    }
    return &gpu;
}

bool GpuMeshCache::upload(const Surface& source, GpuSurface& gpu) {
    const Geometry& g = source.geometry;
    const VertexLayout layout = layout_for(g);
    std::vector<std::uint8_t> vertex_bytes;
    pack(g, layout, vertex_bytes);

    // Small meshes take 16-bit indices: half the memory and bandwidth.
    const bool small = g.vertex_count() <= 65535;
    // Declared out here because index_data may point into it until the buffers have been filled.
    std::vector<std::uint16_t> short_indices;
    const void* index_data = g.indices.data();
    std::size_t index_bytes = g.indices.size() * sizeof(std::uint32_t);
    if (small) {
        // Narrowing loses nothing: with at most 65535 vertices the highest valid index is 65534.
        short_indices.assign(g.indices.begin(), g.indices.end());
        index_data = short_indices.data();
        index_bytes = short_indices.size() * sizeof(std::uint16_t);
    }
    const IndexType index_type = small ? IndexType::UInt16 : IndexType::UInt32;

    // A surface that changes once changes again: from then on its buffers are streamed into.
    const bool rebuild = gpu.uploaded && gpu.vertices.valid();
    // Streaming keeps the same buffer objects, so the vertex array that refers to them can stay in
    // use.
    if (rebuild) {
        gpu.vertices.stream(vertex_bytes.data(), vertex_bytes.size());
        gpu.indices.stream(index_data, index_bytes);
        gpu.rebuilt = true;
    } else {
        gpu.vertices = GlBuffer::create(*_device, BufferKind::Vertex, BufferUsage::Static,
                                        vertex_bytes.size(), vertex_bytes.data());
        gpu.indices = GlBuffer::create(*_device, BufferKind::Index, BufferUsage::Static,
                                       index_bytes, index_data);
    }
    // The array holds the layout and the index type; both may change with rebuilt triangles
    // (a mesh that grows past 65535 vertices, colours added), and the vertex count always does.
    if (!rebuild || gpu.array.index_type() != index_type || !same_layout(layout, gpu.layout)) {
        std::string error;
        gpu.array = GlVertexArray::create(*_device, {{&gpu.vertices, layout}}, &gpu.indices,
                                          index_type, error);
    } else {
        // Only the number of indices to draw can differ here.
        gpu.array.set_count(static_cast<int>(g.indices.size()));
    }
    gpu.layout = layout.elements;
    gpu.stride = layout.stride;
    gpu.version = source.version;
    // Success is judged by the vertex array, which is made last and depends on both buffers.
    gpu.uploaded = gpu.array.valid();
    gpu.skinned = !g.joints.empty();
    ++_uploads;
    return gpu.uploaded;
}

// erase returns the following entry, so the loop steps forward itself only when it keeps one.
void GpuMeshCache::collect_garbage() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.owner.expired()) {
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

// The first number includes dead meshes not yet collected; the second counts upload attempts since
// the cache was made, failed ones too.
GpuMeshCacheStats GpuMeshCache::stats() const {
    return {static_cast<int>(_meshes.size()), _uploads};
}

}  // namespace fellnest
