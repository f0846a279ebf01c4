// GPU copies of meshes: uploaded once, again when the triangles change, freed with the mesh.
#include <memory>
#include <new>

#include "engine/render/gpu_mesh_cache.h"
#include "engine/render/gpu_skin_cache.h"
#include "engine/render/mesh_builder.h"
#include "gl/gl_fixture.h"
#include "tests/engine/render/two_bone_arm.h"

namespace fellnest::test {
namespace {

using CpuMesh = fellnest::Mesh;

TEST_F(GlTest, MeshCacheUploadsOnceAndAgainWhenTheTrianglesChange) {
    GpuMeshCache cache(*device);
    auto mesh = std::make_shared<CpuMesh>(make_box({1, 1, 1}), nullptr);
    const GpuSurface* first = cache.surface(mesh, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->array.count(), 36);
    EXPECT_EQ(cache.surface(mesh, 0), first);
    EXPECT_EQ(cache.stats().uploads, 1);

    ASSERT_TRUE(mesh->set_surface_geometry(0, make_quad({1, 1})));
    const GpuSurface* again = cache.surface(mesh, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->array.count(), 6);
    EXPECT_EQ(cache.stats().uploads, 2);
    EXPECT_EQ(device->take_errors(), "");
}

TEST_F(GlTest, MeshCacheFreesTheCopiesOfMeshesThatAreGone) {
    const int before = device->live_resources();
    const std::int64_t memory = device->memory_bytes();
    GpuMeshCache cache(*device);
    auto mesh = std::make_shared<CpuMesh>(make_sphere(0.5f, 1.0f), nullptr);
    ASSERT_NE(cache.surface(mesh, 0), nullptr);
    EXPECT_GT(device->live_resources(), before);
    cache.collect_garbage();
    EXPECT_EQ(cache.stats().meshes, 1) << "a living mesh keeps its copy";
    mesh.reset();
    cache.collect_garbage();
    EXPECT_EQ(cache.stats().meshes, 0);
    EXPECT_EQ(device->live_resources(), before);
    EXPECT_EQ(device->memory_bytes(), memory);
}

TEST_F(GlTest, MeshCacheTakesANewMeshAtAFreedAddressForANewOne) {
    // Meshes held apart from their shared_ptr's count (as shared_ptr<Mesh>(new Mesh) holds
    // them): the box's memory is free once it dies, though the cache still remembers it, and
    // the next mesh is built in the very same place.
    alignas(CpuMesh) static unsigned char block[sizeof(CpuMesh)];
    auto in_block = [](Geometry g) {
        return std::shared_ptr<CpuMesh>(new (block) CpuMesh(std::move(g), nullptr),
                                        [](CpuMesh* m) { m->~CpuMesh(); });
    };
    GpuMeshCache cache(*device);
    auto box = in_block(make_box({1, 1, 1}));
    ASSERT_NE(cache.surface(box, 0), nullptr);
    box.reset();
    // The new surface has version 1 as the box's had: only the owner tells them apart.
    auto quad = in_block(make_quad({1, 1}));
    const GpuSurface* s = cache.surface(quad, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->array.count(), 6);
}

TEST_F(GlTest, MeshCacheRefusesSurfacesItCannotDraw) {
    GpuMeshCache cache(*device);
    auto mesh = std::make_shared<CpuMesh>();
    EXPECT_EQ(cache.surface(mesh, 0), nullptr);
    ASSERT_TRUE(mesh->add_surface(Geometry{}, nullptr));
    EXPECT_EQ(cache.surface(mesh, 0), nullptr) << "no triangles";
    EXPECT_EQ(cache.surface(nullptr, 0), nullptr);
}

TEST_F(GlTest, MeshCacheUsesWideIndicesOnlyForLargeMeshes) {
    GpuMeshCache cache(*device);
    auto small = std::make_shared<CpuMesh>(make_box({1, 1, 1}), nullptr);
    // A plane of 300 x 300 cells has 301 * 301 = 90601 vertices, past 16-bit indices.
    auto large = std::make_shared<CpuMesh>(make_plane({1, 1}, {299, 299}), nullptr);
    ASSERT_GT(large->surface(0).geometry.vertex_count(), 65535u);
    EXPECT_EQ(cache.surface(small, 0)->array.index_type(), IndexType::UInt16);
    EXPECT_EQ(cache.surface(large, 0)->array.index_type(), IndexType::UInt32);
}

TEST_F(GlTest, SkinCacheKeepsACopyPerInstanceAndFreesItWithTheInstance) {
    GpuMeshCache meshes(*device);
    const int before = device->live_resources();
    GpuSkinCache skins(*device);
    auto arm = std::make_unique<TwoBoneArm>();
    // A second piece of the same mesh and skin on the same skeleton: a copy of its own.
    auto& twin = arm->skeleton.add<MeshInstance>("Twin", arm->mesh->mesh());
    twin.set_skin(arm->skin);
    twin.set_skeleton(&arm->skeleton);
    const GpuSurface* shared = meshes.surface(arm->mesh->mesh(), 0);
    ASSERT_NE(shared, nullptr);
    const GlVertexArray* a = skins.array(*arm->mesh, 0, *shared);
    const GlVertexArray* b = skins.array(twin, 0, *shared);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(skins.instances(), 2);
    // A piece that cannot be posed draws from the mesh's own upload.
    twin.set_skeleton(nullptr);
    EXPECT_EQ(skins.array(twin, 0, *shared), nullptr);

    const int held = device->live_resources();
    arm.reset();
    skins.collect_garbage();
    EXPECT_EQ(skins.instances(), 0);
    EXPECT_LT(device->live_resources(), held);
    meshes.clear();
    EXPECT_EQ(device->live_resources(), before);
}

}  // namespace
}  // namespace fellnest::test
